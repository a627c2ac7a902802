#include "views/list/StandardOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

namespace morvalen {

int RunToStandardOutput(const HeadlessRun& run, std::string_view program) {
    std::string err;
#if defined(_WIN32)
    // The output is the rows' bytes; text mode would turn every LF into CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const int code =
        run([](std::string_view bytes) { std::fwrite(bytes.data(), 1, bytes.size(), stdout); }, err);
    std::fwrite(err.data(), 1, err.size(), stderr);
    // Output that did not arrive must not look like a finished command.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const std::string name(program);
        std::fprintf(stderr, "%s: the output could not be written: %s\n", name.c_str(), std::strerror(errno));
        return code != 0 ? code : 2;
    }
    return code;
}

}  // namespace morvalen

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

#include "app/Application.h"
#include "views/list/Check.h"
#include "views/list/Dump.h"

namespace {

// Runs a headless command, writing its output to stdout and its messages to stderr.
int RunHeadless(int (*command)(const std::vector<std::string>&, const morvalen::DumpWrite&, std::string&),
                const std::vector<std::string>& args) {
    std::string err;
#if defined(_WIN32)
    // The output is the rows' bytes; text mode would turn every LF into CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const int code = command(
        args, [](std::string_view bytes) { std::fwrite(bytes.data(), 1, bytes.size(), stdout); }, err);
    std::fwrite(err.data(), 1, err.size(), stderr);
    // Output that did not arrive (a full disk, a closed pipe) must not look like a finished command.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "morvalen: the output could not be written: %s\n", std::strerror(errno));
        return code != 0 ? code : 2;
    }
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    // Headless commands run before any QApplication exists.
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (morvalen::IsDumpCommand(args))
        return RunHeadless(morvalen::RunDumpCommand, args);
    if (morvalen::IsCheckCommand(args))
        return RunHeadless(morvalen::RunCheckCommand, args);
    if (!args.empty() && args.front() == "--close-request") {
        return morvalen::RunCloseRequestCommand(argc, argv);
    }
    return morvalen::RunApplication(argc, argv);
}

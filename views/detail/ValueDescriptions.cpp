#include "views/detail/ValueDescriptions.h"

namespace morvalen {
namespace {

constexpr std::string_view kSeparator = "; ";

// True when text begins with a value and its '=': a pair of its own rather than more of a
// description that holds "; ".
bool StartsPair(std::string_view text) {
    const std::size_t end = text.find_first_of(" ;=");
    return end != 0 && end != std::string_view::npos && text[end] == '=';
}

// The position of the separator that ends the pair starting at text's front; npos for none.
std::size_t PairEnd(std::string_view text) {
    for (std::size_t at = text.find(kSeparator); at != std::string_view::npos;
         at = text.find(kSeparator, at + 1)) {
        if (StartsPair(text.substr(at + kSeparator.size())))
            return at;
    }
    return std::string_view::npos;
}

}  // namespace

std::vector<ValueDescription> ReadValueDescriptions(std::string_view text) {
    std::vector<ValueDescription> pairs;
    while (!text.empty()) {
        const std::size_t end = PairEnd(text);
        const std::string_view pair = text.substr(0, end);
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos)
            pairs.push_back({std::string(), std::string(pair)});
        else
            pairs.push_back({std::string(pair.substr(0, equals)), std::string(pair.substr(equals + 1))});
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + kSeparator.size());
    }
    return pairs;
}

}  // namespace morvalen

/*
 * Builds the FillRequest for the catalogue's current selection or for one file, converting between
 * fill kinds and categories.
 */
#include "views/list/FillRequest.h"

namespace morvalen {
namespace {

Category CategoryOf(FillKind kind) {
    switch (kind) {
        case FillKind::Fibex:
            return Category::Fibex;
        case FillKind::Msl:
            return Category::Msl;
        case FillKind::Sensor:
            return Category::Sensor;
        case FillKind::Can:
        // None maps to Can here, though FillRequestFor returns before using it.
        case FillKind::None:
            break;
    }
    return Category::Can;
}

FillKind KindOf(Category category) {
    switch (category) {
        case Category::Fibex:
            return FillKind::Fibex;
        case Category::Msl:
            return FillKind::Msl;
        case Category::Sensor:
            return FillKind::Sensor;
        case Category::Can:
            break;
    }
    return FillKind::Can;
}

}  // namespace

FillRequest FillRequestFor(const CBrenaDoc& doc) {
    FillRequest request;
    request.kind = ChooseFill(doc);
    if (request.kind == FillKind::None)
        return request;
    request.title = ListTitle(doc, request.kind);
    const Category category = CategoryOf(request.kind);
    // Only CAN and FIBEX offer the all-files selection; other categories take the selected file,
    // and with none selected paths stay empty.
    if ((request.kind == FillKind::Can || request.kind == FillKind::Fibex) &&
        doc.SelectionIndex(category) == kAllFiles) {
        request.paths = doc.List(category).files;
        request.allFiles = true;
    } else if (const std::string* path = doc.SelectedFile(category)) {
        request.paths = {*path};
    }
    request.clusterIndex = doc.SelectedClusterIndex();
    // Set only for measurement point and sensor lists whose category holds no files.
    request.emptyCategory =
        (category == Category::Msl || category == Category::Sensor) && doc.List(category).files.empty();
    return request;
}

FillRequest FillRequestForFile(Category category, const std::string& path, int32_t clusterIndex) {
    FillRequest request;
    request.kind = KindOf(category);
    request.paths = {path};
    request.clusterIndex = clusterIndex;
    // The title comes from the path itself; allFiles stays false.
    request.title = ListTitleOfFile(path);
    return request;
}

}  // namespace morvalen

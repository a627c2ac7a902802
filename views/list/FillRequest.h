#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/BrenaDoc.h"
#include "views/list/ListViewState.h"

namespace morvalen {

// What a fill of the list reads, said plainly: the kind of fill, the files whose rows it shows
// and the title it gives. The list is filled from a request, never from the catalogue itself,
// so a fill can be asked for without a catalogue (the dump) and a refill can wait while an edit
// is open without the catalogue's later selection leaking into it.
struct FillRequest {
    FillKind kind = FillKind::None;
    // The selected CAN file or every CAN file in catalogue order; the FIBEX file of the
    // selected cluster or every FIBEX file; the selected measurement point or sensor list.
    // Empty when none is named.
    std::vector<std::string> paths;
    bool allFiles = false;  // every file of the category: a read error names the file it happened in
    int32_t clusterIndex = 0;
    bool emptyCategory = false;  // a list file category without files: rows and columns stay
    std::string title;           // the main window's title after the fill, UTF-8
};

// The request a selection change (hint 2) makes: ChooseFill's kind, the files and the title.
FillRequest FillRequestFor(const CBrenaDoc& doc);

// The request for one file shown by itself, as a click on it in the tree makes it.
FillRequest FillRequestForFile(Category category, const std::string& path, int32_t clusterIndex = 0);

}  // namespace morvalen

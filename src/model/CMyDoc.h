#pragma once
// The pattern document: owns the element list, the private clipboard and the writer's
// staging area. Display and machine state live in the view, not here.

#include "model/ElementList.h"

#include <string>
#include <utility>
#include <vector>

namespace korva {

class CMyDoc {
public:
    ElementList elementList;
    // Pairs (source element id, private copy) made by Copy and Cut.
    std::vector<std::pair<std::int32_t, PatternElement>> clipboard;
    std::vector<PatternElement> exportArray;
    std::string typedCode;
    std::string typedCodeSecond;
    std::string keyboardEntry;
    bool openedFromFile = false;
    std::string pathName;

    bool OnNewDocument() {
        SetModifiedFlag(false);
        return true;
    }
    // Records the path only: the view reads the file after its initial update.
    void Serialize(bool loading, const std::string& path) {
        if (!loading) return;
        pathName = path;
        openedFromFile = true;
    }
    bool IsModified() const { return modified; }
    void SetModifiedFlag(bool value = true) { modified = value; }

private:
    bool modified = false;
};

} // namespace korva

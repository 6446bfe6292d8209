// The exports of the English module. The module is data: the program asks it for its table
// and takes every menu, string, toolbar and dialog text from there. Everything else in the
// module stays hidden.

#include "resources/ResourceTable.h"

#if defined(_WIN32)
#define KORVA_MODULE_EXPORT __declspec(dllexport)
#else
#define KORVA_MODULE_EXPORT __attribute__((visibility("default")))
#endif

namespace korva::rc {
const ResourceSet& englishResources();
const char* englishString(std::int32_t id);
} // namespace korva::rc

extern "C" {

KORVA_MODULE_EXPORT const korva::rc::ResourceSet* korvaResourceTable() {
    return &korva::rc::englishResources();
}

// The module's one text export, kept for callers that only want to know the module answers.
KORVA_MODULE_EXPORT const char* LoadRC() {
    const char* text = korva::rc::englishString(32787);
    return text != nullptr ? text : "";
}

} // extern "C"

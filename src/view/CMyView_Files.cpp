#include "view/CMyView.h"

namespace korva {

// Placeholder until Open and Save land.
void CMyView::onFileOpen() {}
bool CMyView::onFileSave() { return false; }
bool CMyView::onFileSaveAs() { return false; }
void CMyView::loadPatternFile() {}
bool CMyView::saveModified() { return true; }
bool CMyView::onFileCommand(int) { return false; }
std::optional<ViewCommandState> CMyView::fileCommandState(int) const { return std::nullopt; }

} // namespace korva

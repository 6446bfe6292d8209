// From the mouse to the file: a path drawn with the tools, saved with Save As and read back
// with the pattern reader, holds exactly the elements drawn.
#include "ToolsTestFixture.h"

#include "storage/FileIO.h"
#include "formats/PatternFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

using namespace korva;
using namespace korva::test;
namespace fs = std::filesystem;

TEST(ToolsToFile, ADrawnPathSavesAndReadsBackElementForElement) {
    std::random_device random;
    const fs::path folder = fs::temp_directory_path() / ("korva-tools-" + std::to_string(random()));
    fs::create_directories(folder);
    const fs::path file = folder / "drawn.qui";

    // Single-head, Metric: one model unit is 1 mm, which the file holds exactly.
    ToolsFixture f(1, 1);
    f.tool(CommandId::Line);
    f.draw({{100, 100}, {200, 100}, {200, 180}}); // two chained lines
    f.tool(CommandId::Step);
    f.draw({{260, 180}}); // a step
    f.tool(CommandId::Arc);
    f.draw({{300, 140}, {340, 180}}); // an arc
    f.tool(CommandId::Arch);
    f.draw({{420, 180}, {380, 230}}); // an arch
    f.tool(CommandId::CStep);
    f.draw({{420, 260}}); // a crosshead step
    f.rightClick();
    f.tool(CommandId::Line);
    f.draw({{430, 300}}); // the chain survives the right button
    ASSERT_TRUE(f.document.IsModified());

    f.host.fileAnswers.push_back(file.string());
    ASSERT_TRUE(f.view->files().onFileSaveAs());
    EXPECT_FALSE(f.document.IsModified());

    const std::optional<std::string> bytes = readFileBytes(file);
    ASSERT_TRUE(bytes);
    ReadRequest request;
    request.settings = f.view->GetDocument().settings();
    const LoadResult loaded = readPatternFile(*bytes, request);
    ASSERT_TRUE(loaded.ok()) << loaded.error->englishText();

    // The save moved the pattern to the machine's origin; the file holds it as it now is.
    const std::vector<PatternElement> drawn = f.elements();
    ASSERT_EQ(drawn.size(), 7u);
    std::vector<PatternElement> read;
    for (const Entry& entry : loaded.elements)
        if (const PatternElement* e = asElement(entry)) read.push_back(*e);
    ASSERT_EQ(read.size(), drawn.size());
    const ElementKind kinds[] = {ElementKind::Line, ElementKind::Line,  ElementKind::Step, ElementKind::Arc,
                                 ElementKind::Arc,  ElementKind::CStep, ElementKind::Line};
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(drawn[i].kind, kinds[i]);
        EXPECT_EQ(read[i].kind, drawn[i].kind);
        EXPECT_EQ(read[i].points, drawn[i].points);
        EXPECT_EQ(drawn[i].id, static_cast<std::int32_t>(i + 1));
        if (i > 0) {
            EXPECT_EQ(drawn[i].start(), drawn[i - 1].end()); // one connected path
        }
    }
    // The arch keeps its roles: start, the height point as the through point, the end.
    EXPECT_EQ(drawn[4].points[1].x - drawn[4].points[0].x, 40);
    EXPECT_EQ(drawn[4].points[1].y - drawn[4].points[0].y, 50);
    EXPECT_EQ(drawn[4].points[2].x - drawn[4].points[0].x, 80);
    fs::remove_all(folder);
}

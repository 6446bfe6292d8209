/*
 * Runs the command-line front end in-process: `cli` prepends the program name, builds an argv from
 * the strings and captures the exit status and the text written to the out and err streams. Each
 * test gets its own temporary folder from `CliTest`, writes input files there with `file`, names
 * outputs with `path`, and the folder is removed after the test. Pattern files are built from the
 * fixture's `Header` and `Bytes` builders, mostly through `workedExample`. The tests pin the exit
 * statuses (0 done, 1 a load or save that failed, 2 a usage error), the exact dump JSON and info
 * text, the files a convert leaves, and how render is passed to the `RenderCommand` the caller
 * gives.
 */
#include "cli/Cli.h"
#include "storage/FileIO.h"
#include "formats/PatternFileFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace korva;
using korva::testing::Bytes;
using korva::testing::Header;

namespace {

// What one run returns: the exit status and everything written to out and err.
struct CliRun {
    int status = 0;
    std::string out;
    std::string err;
};

// `args` is taken by value so the program name can be inserted in front; `render` defaults to an
// empty command, which the last render test shows the program reporting as a usage error.
CliRun cli(std::vector<std::string> args, const RenderCommand& render = {}) {
    args.insert(args.begin(), "korva-cli");
    std::vector<char*> argv;
    // The argv pointers point into the strings of `args`, so they stay valid only because `args`
    // is no longer resized after this loop and outlives the `runCli` call.
    for (std::string& a : args) argv.push_back(a.data());
    std::ostringstream out, err;
    CliRun run;
    run.status = runCli(static_cast<int>(argv.size()), argv.data(), out, err, render);
    run.out = out.str();
    run.err = err.str();
    return run;
}

class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random number and the process id together keep runs that happen at the same time
        // from sharing a folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("korva-cli-" + std::to_string(std::random_device{}()) + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string file(const std::string& name, const std::string& bytes) {
        const auto path = dir_ / name;
        // The test fails when the write returns a true value, so each input file is known to be on
        // disk before the command reads it.
        EXPECT_FALSE(writeFileAtomically(path, bytes));
        return path.string();
    }
    // Only builds the name; nothing is created, so it serves both for outputs and for files that
    // must be missing.
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::filesystem::path dir_;
};

// The worked example: multi-needle Metric, one stitch from (0, 0) to (400, 200).
std::string workedExample(std::uint8_t machineByte = 0x01) {
    Header header;
    header.machineByte = machineByte;
    // 500 in the header comes out of dump as a distance of 50.
    header.frontMiddle = 500;
    header.middleBack = 500;
    // A single stitch from file point (0, 0) to (2500, 1250), ended by 0xFFFF; in 0.04 mm file
    // units that is the 100 x 50 mm info reports, and dump shows it as (400, 200).
    return header.bytes() + Bytes().u16(1).u16(2).u16(0).u16(0).u16(2500).u16(1250).u16(0xFFFF).data;
}

// For this header each of dump's three row strings is 96 '0' characters.
const std::string Zeros96(96, '0');

} // namespace

TEST_F(CliTest, DumpPrintsTheSettingsAndElementsAsJson) {
    const std::string demo = file("demo.qui", workedExample());
    const CliRun run = cli({"dump", demo});
    ASSERT_EQ(run.status, 0) << run.err;
    // The whole output is compared, key order and trailing newline included, so any change to the
    // JSON layout shows here.
    EXPECT_EQ(run.out, "{\"machineType\":1,\"grid\":\"metric\",\"mainGridStep\":100,\"precisionSetting\":2,"
                       "\"dataWidth\":2,\"frontRow\":\"" + Zeros96 + "\",\"middleRow\":\"" + Zeros96 +
                       "\",\"backRow\":\"" + Zeros96 +
                       "\",\"frontMiddleDistance\":50,\"middleBackDistance\":50,\"fillDensity\":4.0,"
                       "\"fillStitchStep\":4.0,\"elementCounter\":1,\"elements\":[{\"id\":1,\"kind\":\"Line\","
                       "\"state\":1,\"penWidth\":1,\"penStyle\":0,\"colour\":48640,\"points\":[[0,0],[400,200]]}]}\n");
}

TEST_F(CliTest, DumpSettingsOptionsAndPlacements) {
    // Single-head English file (unit 0.1 mm) with one stitch away from the origin.
    Header header;
    header.machineByte = 0x10;
    header.unit = 0;
    // The stitch runs from (254, 508) to (508, 508) in 0.1 mm units, so 254 is one inch, which the
    // English grid with step 32 shows as 32.
    const std::string away = file("away.QUI", header.bytes() + Bytes().u16(1).u16(2).u16(254).u16(508).u16(508).u16(508).data);
    const struct {
        std::vector<std::string> extra;
        std::string expect; // a fragment of the output
    } cases[] = {
        {{}, "\"machineType\":2,\"grid\":\"english\",\"mainGridStep\":32,\"precisionSetting\":0"},
        {{}, "\"points\":[[32,64],[64,64]]"},
        {{"--no-machine-byte"}, "\"machineType\":1,\"grid\":\"english\",\"mainGridStep\":64"},
        {{"--no-machine-byte", "--machine", "4", "--grid", "metric"}, "\"machineType\":4,\"grid\":\"metric\""},
        {{"--place", "open"}, "\"points\":[[0,0],[32,0]]"},
        // single-head: the maximum corner goes to the work area's far corner (4800, 4800)
        {{"--place", "load"}, "\"points\":[[4768,4800],[4800,4800]]"},
        {{"--no-machine-byte", "--place", "load"}, "\"points\":[[0,0],[64,0]]"},
    };
    // Each case is a fresh dump of the same file with its own extra options; ASSERT_EQ ends the
    // loop at the first failing status.
    for (const auto& c : cases) {
        std::vector<std::string> args{"dump", away};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const CliRun run = cli(args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find(c.expect), std::string::npos) << run.out;
    }
}

TEST_F(CliTest, DumpExitStatuses) {
    const std::string demo = file("demo.qui", workedExample());
    const std::string mixed = file("demo.Qui", workedExample());
    const std::string other = file("demo.txt", "anything");
    const std::string bad = file("bad.qui", "NOPE and more");
    // Cut after 262 bytes: the 256-byte header and just three words of the stitch record, with no
    // end marker.
    const std::string damaged = file("cut.qui", workedExample().substr(0, 262));
    // A missing file, an unrecognised format, a truncated file and a folder all end in status 1.
    EXPECT_EQ(cli({"dump", path("missing.qui")}).status, 1);
    EXPECT_EQ(cli({"dump", bad}).status, 1);
    EXPECT_NE(cli({"dump", bad}).err.find("nonsupport this format"), std::string::npos);
    EXPECT_EQ(cli({"dump", damaged}).status, 1);
    EXPECT_EQ(cli({"dump", dir_.string()}).status, 1) << "a folder is not a file";
    // A name that selects no reader (a mixed-case extension too) loads nothing and says why.
    for (const std::string& unread : {mixed, other}) {
        const CliRun run = cli({"dump", unread});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("This file type is not read"), std::string::npos) << run.err;
    }
    // Each of these argument lists is a usage error: no command, no file, a refused option or
    // value, an unknown command, or one file too many.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{}, {"dump"}, {"dump", demo, "--machine", "3"}, {"dump", demo, "--grid"},
                                               {"dump", demo, "--place", "middle"}, {"frobnicate", demo},
                                               {"dump", demo, demo}, {"info", demo, "--big-data"}}) {
        EXPECT_EQ(cli(args).status, 2);
    }
    EXPECT_EQ(cli({"--help"}).status, 0);
}

TEST_F(CliTest, ConvertSavesAsTheWindowWouldAndRefusesUnknownTargets) {
    // The path ends 400 units right of its start column: alignment brings the end back.
    const std::string demo = file("demo.qui", workedExample());
    // An upper-case `.QUI` name is written, while the mixed-case `out.Qui` below is refused.
    const CliRun run = cli({"convert", demo, path("OUT.QUI")});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string written = *readFileBytes(path("OUT.QUI"));
    // Bytes 4 to 11 of the written file hold the base name, padded with spaces to eight
    // characters.
    EXPECT_EQ(written.substr(4, 8), "OUT     ");
    // Only the end x differs from the input: 2500 became 0, the start column.
    EXPECT_EQ(written.substr(256), Bytes().u16(1).u16(2).u16(0).u16(0).u16(0).u16(1250).u16(0xFFFF).data);

    EXPECT_EQ(cli({"convert", demo, path("out.pmd")}).status, 0);
    EXPECT_GT(std::filesystem::file_size(path("out.pmd")), 0u);
    // An `.nc` target leaves a file named from the base name with `$` and `.A1`, and no file under
    // the given name.
    EXPECT_EQ(cli({"convert", demo, path("set.nc")}).status, 0);
    EXPECT_TRUE(std::filesystem::exists(path("$set.A1")));
    EXPECT_FALSE(std::filesystem::exists(path("set.nc")));

    // Drawings for other programs.
    for (const char* target : {"out.svg", "out.dxf"}) {
        EXPECT_EQ(cli({"convert", demo, path(target)}).status, 0) << target;
        // A written drawing can be read back, so dump of it must succeed too.
        EXPECT_EQ(cli({"dump", path(target)}).status, 0) << target;
    }

    // A refused target is a usage error and leaves no file, whether the extension is unknown,
    // mixed-case or missing.
    for (const char* target : {"out.dst", "out.Qui", "out.qed", "out"}) {
        const CliRun refused = cli({"convert", demo, path(target)});
        EXPECT_EQ(refused.status, 2) << target;
        EXPECT_FALSE(std::filesystem::exists(path(target))) << target;
    }
    // A missing input or a folder that does not exist for the output is a failure, not a usage
    // error.
    EXPECT_EQ(cli({"convert", path("missing.qui"), path("x.qui")}).status, 1);
    EXPECT_EQ(cli({"convert", demo, path("no-such-folder/x.qui")}).status, 1);
}

// The width and height that info --json gives, in the setting's unit.
std::pair<double, double> measuredSize(const std::string& json) {
    // Reads the number after `"key":`; the `+ 3` skips the two quotes and the colon. A missing key
    // gives -1, which no expected size matches.
    const auto number = [&json](const std::string& key) {
        const std::size_t at = json.find("\"" + key + "\":");
        return at == std::string::npos ? -1.0 : std::strtod(json.c_str() + at + key.size() + 3, nullptr);
    };
    return {number("width"), number("height")};
}

// A drawing for another program is the pattern as it stands: a path ending on a curve two
// units long, far from its start column, keeps its size (an aligned end would have bent the
// curve into a circle hundreds of millimetres across).
TEST_F(CliTest, ConvertToADrawingWritesThePatternUnaligned) {
    Header header;
    header.machineByte = 0x01; // multi-needle Metric: 25 file units of 0.04 mm make one unit
    Bytes records;
    // File points reach (7500, 5000); the second record adds (7525, 5025) and (7550, 5000), so at
    // 25 file units per unit the width is 7550 / 25 = 302 and the height 5025 / 25 = 201.
    records.u16(1).u16(3).u16(0).u16(0).u16(0).u16(5000).u16(7500).u16(5000);
    records.u16(2).u16(7500).u16(5000).u16(7525).u16(5025).u16(7550).u16(5000).u16(0xFFFF);
    const std::string in = file("tiny-arc.qui", header.bytes() + records.data);
    const CliRun original = cli({"info", in, "--json"});
    ASSERT_EQ(original.status, 0);
    const auto [width, height] = measuredSize(original.out);
    EXPECT_DOUBLE_EQ(width, 302.0) << original.out;
    EXPECT_DOUBLE_EQ(height, 201.0) << original.out;
    for (const char* target : {"out.svg", "out.dxf"}) {
        SCOPED_TRACE(target);
        ASSERT_EQ(cli({"convert", in, path(target)}).status, 0);
        // Read back in the metric grid so the measured size is in the same unit as the original's.
        const CliRun back = cli({"info", path(target), "--json", "--grid", "metric"});
        ASSERT_EQ(back.status, 0);
        const auto [backWidth, backHeight] = measuredSize(back.out);
        // Half a unit of slack covers rounding in the drawing formats; an aligned end would miss
        // by far more.
        EXPECT_NEAR(backWidth, width, 0.5) << back.out;
        EXPECT_NEAR(backHeight, height, 0.5) << back.out;
    }
}

TEST_F(CliTest, ConvertOffersFourByteDataWhenTwoBytesDoNotFit) {
    // A single-head Metric pattern 6,000 mm wide in 2-byte data: placed with its far corner
    // on the 3,810 mm work area it reaches negative x, which 2-byte data cannot hold.
    Header header;
    header.machineByte = 0x11;
    header.unit = 0;
    // 60000 tenths of a millimetre make the 6,000 mm width.
    const std::string wide = file("wide.qui", header.bytes() + Bytes().u16(1).u16(2).u16(0).u16(0).u16(60000).u16(0).data);
    // Without `--big-data` the save fails with status 1, names the option in its message and
    // leaves no file behind.
    const CliRun refused = cli({"convert", wide, path("small.qui")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("--big-data"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path("small.qui")));
    EXPECT_EQ(cli({"convert", wide, path("big.qui"), "--big-data"}).status, 0);
    const CliRun back = cli({"dump", path("big.qui")});
    // Loading the saved file back shows it was written with 4-byte data.
    EXPECT_NE(back.out.find("\"dataWidth\":4"), std::string::npos);
}

TEST_F(CliTest, InfoCountsAndMeasures) {
    const std::string demo = file("demo.qui", workedExample());
    const CliRun text = cli({"info", demo});
    ASSERT_EQ(text.status, 0);
    EXPECT_NE(text.out.find("Line: 1"), std::string::npos);
    // 2500 and 1250 file units of 0.04 mm give the 100.00 x 50.00 mm.
    EXPECT_NE(text.out.find("100.00 x 50.00 mm"), std::string::npos) << text.out;
    const CliRun json = cli({"info", demo, "--json"});
    ASSERT_EQ(json.status, 0);
    EXPECT_NE(json.out.find("\"counts\":{\"Line\":1}"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"unit\":\"mm\",\"width\":100.0,\"height\":50.0"), std::string::npos) << json.out;
}

TEST_F(CliTest, DumpAndInfoNameWhatAnImportLeftOutAndSucceed) {
    // A DXF header that sets `$INSUNITS` to 1, shared by the drawings here.
    const std::string inches = "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n1\n0\nENDSEC\n";
    const std::string drawing =
        file("d.dxf", inches + "0\nTEXT\n1\nhi\n0\nLINE\n10\n0\n20\n0\n11\n5\n21\n0\n0\nTEXT\n0\nDIMENSION\n0\nEOF\n");
    for (const char* command : {"dump", "info"}) {
        const CliRun run = cli({command, drawing});
        EXPECT_EQ(run.status, 0) << command;
        EXPECT_EQ(run.err, "korva-cli: " + drawing + ": left out: TEXT: 2, DIMENSION: 1\n") << command;
    }
    // With nothing left out and units given, err stays empty.
    const CliRun clean = cli({"info", file("c.dxf", inches + "0\nLINE\n10\n0\n20\n0\n11\n5\n21\n0\n0\nEOF\n")});
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.err, "");
    // A drawing without units says how large it came in.
    const std::string unitless = file("u.dxf", "0\nLINE\n10\n0\n20\n0\n11\n640\n21\n0\n0\nEOF\n");
    const CliRun sized = cli({"info", unitless});
    EXPECT_EQ(sized.status, 0);
    EXPECT_NE(sized.err.find("254.0 x 0.0 mm (10.00 x 0.00 in)"), std::string::npos) << sized.err;
    // One that yields nothing opens nothing: exit 1 with the reason.
    const CliRun nothing = cli({"dump", file("t.dxf", "0\nTEXT\n1\nhi\n0\nHATCH\n0\nEOF\n")});
    EXPECT_EQ(nothing.status, 1);
    EXPECT_NE(nothing.err.find("Nothing in this drawing could be imported: it holds only text: 1"), std::string::npos)
        << nothing.err;
    EXPECT_EQ(nothing.out, "");
}

// A machine or grid with the load placement, which shows the file in its own setting, is a
// usage error rather than an option silently dropped; with Open they are the setting read in.
TEST_F(CliTest, RenderTakesAMachineAndGridOnlyWithOpen) {
    const std::string demo = file("demo.qui", workedExample());
    // Counts calls to the painter so the test can show a refused command never reaches it.
    int painted = 0;
    const RenderCommand painter = [&painted](const RenderOptions&, std::ostream&) {
        ++painted;
        return 0;
    };
    const std::vector<std::string> accepted[] = {
        {"render", demo, "o.png"},
        {"render", demo, "o.png", "--place", "load", "--size", "300x200", "--zoom", "2", "--scroll", "10,20"},
        {"render", demo, "o.png", "--place", "open", "--machine", "2", "--grid", "metric"},
        {"render", demo, "o.png", "--grid", "english", "--place", "open"},
    };
    // Four accepted runs, each reaching the painter once: load with size, zoom and scroll, and
    // machine or grid only together with `--place open`, in any order.
    for (const auto& args : accepted) EXPECT_EQ(cli(args, painter).status, 0);
    EXPECT_EQ(painted, 4);
    const std::vector<std::string> refused[] = {
        {"render", demo, "o.png", "--machine", "2"},
        {"render", demo, "o.png", "--grid", "metric"},
        {"render", demo, "o.png", "--place", "load", "--machine", "1"},
        {"render", demo, "o.png", "--machine", "4", "--place", "load"},
    };
    // Machine or grid with no placement, or with load before or after it, is refused as a usage
    // error before any painting.
    for (const auto& args : refused) {
        const CliRun run = cli(args, painter);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("only with --place open"), std::string::npos) << run.err;
    }
    // Still 4: none of the refused runs reached the painter.
    EXPECT_EQ(painted, 4);
}

// render is carried out by whoever paints: the parsed options reach it and its status is
// the command's; a build that cannot paint says so as a usage error.
TEST_F(CliTest, RenderIsHandedOverWithTheParsedOptions) {
    const std::string in = file("a.qui", workedExample());
    std::optional<RenderOptions> seen;
    // The painter keeps the options it gets, writes to err and returns 1, so the test can see that
    // both pass through unchanged.
    const RenderCommand painter = [&seen](const RenderOptions& options, std::ostream& err) {
        seen = options;
        err << "painted\n";
        return 1;
    };
    const CliRun run = cli({"render", in, path("a.png"), "--size", "300x200", "--zoom", "2", "--scroll", "5,7",
                            "--place", "open", "--machine", "4", "--grid", "metric"},
                           painter);
    // The command's status and its whole err output are the painter's.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "painted\n");
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->file, in);
    EXPECT_EQ(seen->output, path("a.png"));
    EXPECT_EQ(seen->width, 300);
    EXPECT_EQ(seen->height, 200);
    // Exact float comparison holds because 2 is exactly representable.
    EXPECT_EQ(seen->zoom, 2.0f);
    EXPECT_EQ(seen->scroll, (std::pair<int, int>{5, 7}));
    EXPECT_TRUE(seen->placeAsOpened);
    EXPECT_EQ(seen->machine, 4);
    EXPECT_TRUE(seen->metric);

    // No painter given: status 2 and a message that this build cannot render.
    const CliRun none = cli({"render", in, path("a.png")});
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.err, "korva-cli: this build has no render command\n");
}

#ifdef KORVA_CLI
// The built korva-cli, which loads no Qt, paints through its companion beside it: the
// picture is written, and a failure keeps the companion's message and exit status.
TEST_F(CliTest, TheBuiltProgramRendersThroughItsCompanion) {
    const std::string in = file("a.qui", workedExample());
    const std::string out = path("a.png");
    const std::string log = path("err.txt");
    const auto run = [&](const std::string& args) {
        // The program path is quoted and stderr goes to the log file, which each run overwrites; a
        // process that did not exit normally gives -1.
        const int status = std::system((std::string("\"") + KORVA_CLI + "\" " + args + " 2>" + log).c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run("render " + in + " " + out + " --size 64x48"), 0);
    const std::optional<std::string> png = readFileBytes(out);
    ASSERT_TRUE(png);
    // A PNG file starts with these four bytes.
    EXPECT_EQ(png->substr(0, 4), "\x89PNG");
    EXPECT_EQ(run("render " + path("missing.qui") + " " + out), 1);
    const std::string message = readFileBytes(log).value_or("");
    // A failed load keeps the program's own message naming the file.
    EXPECT_NE(message.find("korva-cli: " + path("missing.qui")), std::string::npos) << message;
    // The reader's own message, and what an import left out, as dump gives them.
    EXPECT_EQ(run("render " + file("bad.qui", "NOPE and more") + " " + out), 1);
    EXPECT_NE(readFileBytes(log).value_or("").find("nonsupport this format"), std::string::npos);
    const std::string drawing = file("d.dxf", "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n1\n0\nENDSEC\n0\nTEXT\n1\nhi\n0\nLINE\n10\n0\n20\n0\n11\n5\n21\n0\n0\nEOF\n");
    EXPECT_EQ(run("render " + drawing + " " + out), 0);
    // The drawing still renders (status 0), and the one TEXT left out is reported just as dump
    // reports it.
    EXPECT_EQ(readFileBytes(log).value_or(""), "korva-cli: " + drawing + ": left out: TEXT: 1\n");
}
#endif

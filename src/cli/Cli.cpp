/*
 * Runs korva-cli. runCli answers help itself, turns the arguments into Options through parse, and
 * ends any UsageError with the usage text and status 2; it then dispatches to dump, convert or
 * info, or hands render to the RenderCommand it was given. Dump, convert and info share one path:
 * open reads the file with a new window's settings for the chosen machine and grid, a refused read
 * is reported with status 1, and place then moves the read result into a document with the chosen
 * placement. Because place moves the LoadResult away, its error, skipped list and notes must be
 * read before it is called.
 */
#include "cli/Cli.h"

#include "cli/Json.h"
#include "formats/DocumentLoad.h"
#include "formats/EndColumnAlignment.h"
#include "formats/FileFormat.h"
#include "formats/Placement.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace korva {

namespace {

// Printed to out for help, and to err after the message of any usage error.
constexpr const char* Usage =
    "usage:\n"
    "  korva-cli dump FILE [--machine 1|2|4] [--grid english|metric] [--no-machine-byte]\n"
    "                      [--place none|open|load]\n"
    "      Print the pattern FILE holds, with the settings it sets, as one JSON object.\n"
    "  korva-cli convert IN OUT [--machine 1|2|4] [--grid english|metric] [--big-data]\n"
    "      Open IN as the editor opens a file from the command line and save it as OUT:\n"
    "      .qui pattern file, .pmd drawing, .svg or .dxf drawing for other programs,\n"
    "      or .nc for the NC file set in OUT's folder.\n"
    "  korva-cli info FILE [--json]\n"
    "      Element counts, extents and stitch length of a pattern.\n"
    "  korva-cli render FILE OUT.png [--size WxH] [--zoom Z] [--scroll X,Y]\n"
    "                   [--place load | --place open [--machine 1|2|4] [--grid english|metric]]\n"
    "      Paint what a pattern window of that size, zoom and scroll position shows after\n"
    "      opening FILE (default 1200x800, zoom 1, scroll 0,0, placed as loaded in the\n"
    "      file's own setting; Open reads it in the machine and grid given).\n"
    "Readers by extension (all lower or all upper case): qui, pmd, dxf, svg, koo, dst.\n"
    "What an import leaves out (texts, hidden layers ...) is listed on stderr; the exit status stays 0.\n"
    "Exit status: 0 success, 1 the file could not be read or written, 2 usage error.\n";

// Parsed command line; a default stands for each option not given, and the size is kept as typed,
// already checked, for runCli to split again.
struct Options {
    std::string command;
    std::string size = "1200x800";
    double zoom = 1.0;
    std::optional<std::pair<int, int>> scroll;
    std::vector<std::string> files;
    int machine = MachineType::MultiNeedle;
    GridSystem grid = GridSystem::English;
    // Cleared only by dump's --no-machine-byte and passed on to the reader's request.
    bool applyMachineByte = true;
    // One of none, open or load; after parsing, render turns none into load.
    std::string place = "none";
    bool settingGiven = false; // --machine or --grid on the command line
    bool bigData = false;
    bool json = false;
};

struct UsageError {
    std::string message;
};

// Reads argv left to right. Each option is tied to the commands that take it, so one given to
// another command, such as --zoom with dump, falls through to the unknown-option error. Any
// argument not starting with '-', and a lone '-', is collected as a file. The command itself is
// checked only after the loop, so an option error is reported before an unknown command.
Options parse(int argc, char** argv) {
    Options options;
    if (argc < 2) throw UsageError{"no command given"};
    options.command = argv[1];
    // Steps i past the value so the value is not also taken as a file; a flag in last place has no
    // value and is refused.
    auto needValue = [&](int& i) -> std::string {
        if (i + 1 >= argc) throw UsageError{std::string(argv[i]) + " needs a value"};
        return argv[++i];
    };
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--machine") {
            options.settingGiven = true;
            const std::string value = needValue(i);
            if (value == "1" || value == "2" || value == "4") {
                // The digit checked above becomes the machine number, e.g. "4" gives 4.
                options.machine = value[0] - '0';
            } else {
                throw UsageError{"--machine takes 1, 2 or 4"};
            }
        } else if (arg == "--grid") {
            options.settingGiven = true;
            const std::string value = needValue(i);
            if (value == "english") {
                options.grid = GridSystem::English;
            } else if (value == "metric") {
                options.grid = GridSystem::Metric;
            } else {
                throw UsageError{"--grid takes english or metric"};
            }
        } else if (arg == "--no-machine-byte" && options.command == "dump") {
            options.applyMachineByte = false;
        } else if (arg == "--place" && (options.command == "dump" || options.command == "render")) {
            options.place = needValue(i);
            const bool render = options.command == "render";
            // Dump also accepts none, but render does not: render --place none throws here while
            // dump --place none is kept.
            if ((options.place != "none" || render) && options.place != "open" && options.place != "load") {
                throw UsageError{render ? "--place takes open or load" : "--place takes none, open or load"};
            }
        } else if (arg == "--size" && options.command == "render") {
            options.size = needValue(i);
            int w = 0, h = 0;
            char tail = 0;
            // The trailing %c catches anything after the height: "800x600" converts 2 fields and
            // passes, "800x600px" converts 3 and is refused.
            if (std::sscanf(options.size.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 1 || h < 1 || w > 16384 ||
                h > 16384) {
                throw UsageError{"--size takes WxH, each from 1 to 16384"};
            }
        } else if (arg == "--zoom" && options.command == "render") {
            const std::string value = needValue(i);
            char* end = nullptr;
            options.zoom = std::strtod(value.c_str(), &end);
            // Refuses an empty number, trailing characters and values outside 0.01 to 100; written
            // as a negated range test, it also refuses NaN, for which both comparisons are false.
            if (end == value.c_str() || *end != 0 || !(options.zoom >= 0.01 && options.zoom <= 100.0)) {
                throw UsageError{"--zoom takes a number from 0.01 to 100"};
            }
        } else if (arg == "--scroll" && options.command == "render") {
            const std::string value = needValue(i);
            int x = 0, y = 0;
            char tail = 0;
            // Same trailing-character test as --size; negative offsets are refused.
            if (std::sscanf(value.c_str(), "%d,%d%c", &x, &y, &tail) != 2 || x < 0 || y < 0) {
                throw UsageError{"--scroll takes X,Y with X and Y of 0 or more"};
            }
            options.scroll = std::make_pair(x, y);
        } else if (arg == "--big-data" && options.command == "convert") {
            options.bigData = true;
        } else if (arg == "--json" && options.command == "info") {
            options.json = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            throw UsageError{"unknown option " + arg};
        } else {
            options.files.push_back(arg);
        }
    }
    // Render always places, so without --place it shows the file as loaded.
    if (options.command == "render" && options.place == "none") options.place = "load";
    // A window opened on a file from the command line shows it in the file's own setting;
    // only Open asks for a machine and grid. Taking them silently for nothing would mislead.
    if (options.command == "render" && options.place == "load" && options.settingGiven) {
        throw UsageError{"render takes --machine and --grid only with --place open; a file placed as loaded "
                         "keeps its own setting"};
    }
    // Convert and render name an input and an output; dump and info name one file.
    const std::size_t wanted = options.command == "convert" || options.command == "render" ? 2 : 1;
    if (options.command != "dump" && options.command != "convert" && options.command != "info" &&
        options.command != "render") {
        throw UsageError{"unknown command " + options.command};
    }
    // Files are counted only once the command is known to be one of the four, e.g. convert with
    // one file fails here.
    if (options.files.size() != wanted) throw UsageError{options.command + " takes " + std::to_string(wanted) + " file(s)"};
    return options;
}

// The pattern as a window holds it after loading: the document and the two ends of its path.
struct OpenedPattern {
    LoadResult loaded; // what the reader said (refusal, what it left out) until placed
    CMyDoc document;
    LoadedPathEnds ends;
};

// Only reads: the reader gets a new window's settings for the requested machine and grid, and the
// document stays empty until place is called.
OpenedPattern open(const std::string& path, const Options& options, bool applyMachineByte) {
    ReadRequest request;
    request.settings = PatternSettings::newWindow(options.machine, options.grid);
    request.applyMachineByte = applyMachineByte;
    OpenedPattern pattern;
    pattern.loaded = loadPatternFromPath(path, request);
    return pattern;
}

// Makes the read pattern the document's with the placement the window would give it: none,
// Open's, or that of a file opened by name (placed by its machine type).
void place(OpenedPattern& pattern, LoadPlacement placement) {
    // The LoadResult is moved into applyLoadResult, which fills the document and returns the ends
    // of the loaded path; loaded must not be relied on afterwards.
    pattern.ends = applyLoadResult(pattern.document, std::move(pattern.loaded), placement);
}

// Writes each of the element's pointTotal() points as an [x, y] pair.
void writePoints(JsonWriter& json, const PatternElement& element) {
    json.key("points").beginArray();
    for (int i = 0; i < element.pointTotal(); ++i) {
        json.beginArray().value(std::int64_t{element.points[i].x}).value(std::int64_t{element.points[i].y}).endArray();
    }
    json.endArray();
}

void writeBoundary(JsonWriter& json, const char* name, const std::array<std::int32_t, 6>& values) {
    json.key(name).beginArray();
    for (std::int32_t v : values) json.value(std::int64_t{v});
    json.endArray();
}

// Writes the settings, then every element entry in document order with its state, so elements in
// any state appear; entries that are not elements are left out. Fills give their density, stitch
// step, point count and both boundaries in place of pen, colour and points.
std::string dumpJson(const CMyDoc& document) {
    const PatternSettings& s = document.settings();
    JsonWriter json;
    json.beginObject();
    json.key("machineType").value(std::int64_t{s.machineType});
    json.key("grid").value(std::string_view(s.grid == GridSystem::English ? "english" : "metric"));
    json.key("mainGridStep").value(std::int64_t{s.mainGridStep});
    json.key("precisionSetting").value(std::int64_t{s.precisionSetting});
    json.key("dataWidth").value(std::int64_t{s.dataWidth});
    json.key("frontRow").value(std::string_view(s.rows.frontRow));
    json.key("middleRow").value(std::string_view(s.rows.middleRow));
    json.key("backRow").value(std::string_view(s.rows.backRow));
    json.key("frontMiddleDistance").value(std::int64_t{s.rows.frontMiddleDistance});
    json.key("middleBackDistance").value(std::int64_t{s.rows.middleBackDistance});
    json.key("fillDensity").value(s.fillDensity);
    json.key("fillStitchStep").value(s.fillStitchStep);
    json.key("elementCounter").value(std::int64_t{document.elementCounter()});
    json.key("elements").beginArray();
    for (const Entry& entry : document.elements()) {
        const PatternElement* element = asElement(entry);
        if (!element) continue;
        json.beginObject();
        json.key("id").value(std::int64_t{element->id});
        json.key("kind").value(kindName(element->kind));
        json.key("state").value(std::int64_t{element->state});
        if (isFill(element->kind)) {
            const FillData& fill = element->fill();
            json.key("density").value(fill.density);
            json.key("stitchStep").value(fill.stitchStep);
            json.key("pointCount").value(std::int64_t{fill.pointCount});
            writeBoundary(json, "boundaryA", fill.boundaryA);
            writeBoundary(json, "boundaryB", fill.boundaryB);
        } else {
            json.key("penWidth").value(std::int64_t{element->penWidth});
            json.key("penStyle").value(std::int64_t{element->penStyle});
            json.key("colour").value(std::int64_t{element->colour});
            writePoints(json, *element);
        }
        json.endObject();
    }
    json.endArray();
    json.endObject();
    return json.text();
}

// Called only when the load was refused, so error is set; the 1 returned becomes the exit status.
int reportReadFailure(const std::string& path, const LoadResult& loaded, std::ostream& err) {
    err << "korva-cli: " << path << ": " << loaded.error->englishText() << "\n";
    return 1;
}

// What an import left out, and what else the quilter should know of it, goes to stderr; the
// import itself succeeded.
void reportSkipped(const std::string& path, const LoadResult& loaded, std::ostream& err) {
    if (!loaded.skipped.empty()) err << "korva-cli: " << path << ": left out: " << skippedSummary(loaded.skipped) << "\n";
    // Notes are printed whether or not anything was skipped.
    for (const std::string& note : loaded.notes) err << "korva-cli: " << path << ": " << note << "\n";
}

int runDump(const Options& options, std::ostream& out, std::ostream& err) {
    OpenedPattern pattern = open(options.files[0], options, options.applyMachineByte);
    if (!pattern.loaded.ok()) return reportReadFailure(options.files[0], pattern.loaded, err);
    reportSkipped(options.files[0], pattern.loaded, err);
    // Placement follows --place: open as Open, load at the machine origin, none as read. It comes
    // after reportSkipped because place moves the load result away.
    place(pattern, options.place == "open"   ? LoadPlacement::Open
                   : options.place == "load" ? LoadPlacement::MachineOrigin
                                             : LoadPlacement::AsRead);
    out << dumpJson(pattern.document) << "\n";
    return 0;
}

int runConvert(const Options& options, std::ostream& err) {
    const std::string& in = options.files[0];
    const std::filesystem::path outPath = options.files[1];
    // The output type is checked before the input is read, so a wrong OUT extension ends with
    // status 2 without opening IN.
    const FileFormat* format = formatForExtension(extensionOf(outPath));
    if (!format || !format->writer) {
        err << "korva-cli: " << outPath.string()
            << ": cannot write this file type (use .qui, .pmd, .svg, .dxf or .nc, all lower or all upper case)\n";
        return 2;
    }
    OpenedPattern pattern = open(in, options, true);
    if (!pattern.loaded.ok()) return reportReadFailure(in, pattern.loaded, err);
    // Converted files are always placed as a file opened by name, at its machine's origin.
    place(pattern, LoadPlacement::MachineOrigin);
    CMyDoc& document = pattern.document;
    PatternSettings settings = document.settings();
    // Only the copy handed to the writer gets the big width; the document's own settings stay as
    // read.
    if (options.bigData) settings.dataWidth = DataWidth::Big;
    // As the window saves: a machine file gets the end of a multi-needle path onto its start
    // column; a drawing for another program is written as it stands.
    alignEndColumnFor(*format, document, ElementColours{}.line);
    // The pattern name is OUT's stem, e.g. out/border.pmd gives border.
    SaveRequest request{document.elements(), settings, outPath.stem().string(), outPath};
    const SaveResult saved = format->writer(request);
    if (!saved.ok()) {
        err << "korva-cli: " << outPath.string() << ": " << saved.error->englishText() << "\n";
        // Overflow of the small coordinate width is the one error the command line offers a remedy
        // for.
        if (saved.error->code == FormatErrorCode::SmallDataOverflow) err << "korva-cli: try --big-data\n";
        return 1;
    }
    return 0;
}

// Counts are keyed by kind name, so both outputs list kinds in name order.
struct PatternInfo {
    std::map<std::string, std::int64_t> counts;
    Extents extents;
    double stitchLength = 0.0; // model units, sewn elements only (lines and curves)
};

// Extents come from patternExtents over the whole list, while counts and length take only live
// elements. A line adds its straight length; a curve through collinear points adds its two legs,
// e.g. (0,0), (3,4), (6,8) gives 5 + 5 = 10; any other curve adds the radius of the circle through
// its three points times arcSweep. Other kinds are counted but add no length.
PatternInfo inspect(const ElementList& elements) {
    PatternInfo info;
    info.extents = patternExtents(elements);
    for (const Entry& entry : elements) {
        const PatternElement* element = asElement(entry);
        if (!element || !element->isLive()) continue;
        ++info.counts[std::string(kindName(element->kind))];
        const Point a = element->points[0];
        if (element->kind == ElementKind::Line) {
            info.stitchLength += std::hypot(double(element->points[1].x) - a.x, double(element->points[1].y) - a.y);
        } else if (isCurve(element->kind)) {
            const Point t = element->points[1], e = element->points[2];
            if (collinear(a.x, a.y, t.x, t.y, e.x, e.y)) {
                info.stitchLength += std::hypot(double(t.x) - a.x, double(t.y) - a.y) +
                                     std::hypot(double(e.x) - t.x, double(e.y) - t.y);
            } else {
                const double x[3] = {double(a.x), double(t.x), double(e.x)};
                const double y[3] = {double(a.y), double(t.y), double(e.y)};
                info.stitchLength += circleThrough3(x, y).r * arcSweep(a.x, a.y, t.x, t.y, e.x, e.y);
            }
        }
    }
    return info;
}

int runInfo(const Options& options, std::ostream& out, std::ostream& err) {
    OpenedPattern pattern = open(options.files[0], options, true);
    if (!pattern.loaded.ok()) return reportReadFailure(options.files[0], pattern.loaded, err);
    reportSkipped(options.files[0], pattern.loaded, err);
    place(pattern, LoadPlacement::AsRead);
    const CMyDoc& document = pattern.document;
    const PatternInfo info = inspect(document.elements());
    const PatternSettings& s = document.settings();
    const bool inches = s.grid == GridSystem::English;
    // Turns model units into the grid's unit, millimetres per unit divided by 25.4 on an English
    // grid to give inches; with 0.1 mm per unit, a 1000-unit width prints as 3.94 in.
    const double perUnit = mmPerModelUnit(s.machineType, s.grid) / (inches ? 25.4 : 1.0);
    const char* unit = inches ? "in" : "mm";
    // An empty document, or extents with max below min, has no size: width and height stay 0, the
    // JSON extents object is left empty and the text extents line is left out.
    const bool hasExtent = info.extents.maxX >= info.extents.minX && !document.empty();
    const double width = hasExtent ? info.extents.maxX - info.extents.minX : 0.0;
    const double height = hasExtent ? info.extents.maxY - info.extents.minY : 0.0;
    // The JSON form carries the same numbers as the text, with width, height and stitch length
    // already in the unit it names.
    if (options.json) {
        JsonWriter json;
        json.beginObject();
        json.key("machineType").value(std::int64_t{s.machineType});
        json.key("grid").value(std::string_view(inches ? "english" : "metric"));
        json.key("counts").beginObject();
        for (const auto& [name, count] : info.counts) json.key(name).value(count);
        json.endObject();
        json.key("extents").beginObject();
        if (hasExtent) {
            json.key("minX").value(info.extents.minX).key("minY").value(info.extents.minY);
            json.key("maxX").value(info.extents.maxX).key("maxY").value(info.extents.maxY);
        }
        json.endObject();
        json.key("unit").value(std::string_view(unit));
        json.key("width").value(width * perUnit).key("height").value(height * perUnit);
        json.key("stitchLength").value(info.stitchLength * perUnit);
        json.endObject();
        out << json.text() << "\n";
        return 0;
    }
    // snprintf cuts any line longer than the buffer short instead of writing past it.
    char line[256];
    out << options.files[0] << "\n";
    std::snprintf(line, sizeof line, "machine type %d, %s grid, %d-byte coordinates\n", s.machineType,
                  inches ? "English" : "Metric", s.dataWidth);
    out << line;
    if (info.counts.empty()) out << "elements: none\n";
    for (const auto& [name, count] : info.counts) out << "  " << name << ": " << count << "\n";
    if (hasExtent) {
        std::snprintf(line, sizeof line, "extents: (%.0f, %.0f) to (%.0f, %.0f) units, %.2f x %.2f %s\n",
                      info.extents.minX, info.extents.minY, info.extents.maxX, info.extents.maxY, width * perUnit,
                      height * perUnit, unit);
        out << line;
    }
    std::snprintf(line, sizeof line, "stitch length: %.2f %s\n", info.stitchLength * perUnit, unit);
    out << line;
    return 0;
}

} // namespace

// Help is recognised before parse, which would reject it as an unknown command.
int runCli(int argc, char** argv, std::ostream& out, std::ostream& err, const RenderCommand& renderCommand) {
    if (argc >= 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h" ||
                      std::string(argv[1]) == "help")) {
        out << Usage;
        return 0;
    }
    Options options;
    try {
        options = parse(argc, argv);
    } catch (const UsageError& error) {
        err << "korva-cli: " << error.message << "\n" << Usage;
        return 2;
    }
    if (options.command == "dump") return runDump(options, out, err);
    if (options.command == "convert") return runConvert(options, err);
    // Parse has already checked size, zoom and scroll; the size string is split again here into
    // width and height.
    if (options.command == "render") {
        if (!renderCommand) {
            err << "korva-cli: this build has no render command\n";
            return 2;
        }
        RenderOptions render;
        render.file = options.files[0];
        render.output = options.files[1];
        // Machine and grid go along for Open; with placement as loaded parse refuses them, so they
        // hold the defaults then.
        render.machine = options.machine;
        render.metric = options.grid == GridSystem::Metric;
        std::sscanf(options.size.c_str(), "%dx%d", &render.width, &render.height);
        render.zoom = static_cast<float>(options.zoom);
        render.scroll = options.scroll;
        render.placeAsOpened = options.place == "open";
        return renderCommand(render, err);
    }
    // Parse lets through only four commands, so anything left here is info.
    return runInfo(options, out, err);
}

} // namespace korva

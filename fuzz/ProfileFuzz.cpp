// The profile files (korva.ini, SysColor.ini) on hostile bytes: every read the program makes
// at start-up, and a write that must read back whatever else the file holds.

#include "FuzzSupport.h"
#include "platform/ProfileFile.h"
#include "settings/AppSettings.h"
#include "settings/ColourSettings.h"
#include "storage/FileIO.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// One folder for the whole run: the files are read afresh on every call, so each input is
// written over the last. In memory where the system offers it: every write is synced, and
// on a disk that alone would make the run a hundred times slower.
const std::filesystem::path& folder() {
    static const std::filesystem::path path = [] {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "korva-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) korva::fuzz::broken("a temporary folder for the profile files");
        // The run ends through exit(): the folder goes with it.
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folder(), ignored);
        });
        return std::filesystem::path(pattern);
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace korva;
    const std::string_view bytes = fuzz::bytesOf(data, size);
    const std::filesystem::path ini = folder() / "korva.ini";
    if (writeFileAtomically(ini, bytes) || writeFileAtomically(folder() / "SysColor.ini", bytes))
        fuzz::broken("the input can be stored");

    const AppSettings settings(folder());
    settings.readMachineSettings();
    settings.chooseLanguage(SystemLanguage::Other, [](int) { return false; });
    ColourSettings colours;
    ColourFile(folder()).loadColours(ColourFile::Current, colours);
    ColourFile(folder()).loadColours(ColourFile::Default, colours);

    const ProfileFile file(ini);
    file.readString("Company", "Name", "");
    const std::string before = file.readString("Main", "Language", "none");
    if (!file.writeString("Fuzz", "Written", "value 17")) fuzz::broken("a writable profile file takes a key");
    if (file.readString("fuzz", "WRITTEN", "") != "value 17") fuzz::broken("a written key reads back");
    if (file.readString("Main", "Language", "none") != before) fuzz::broken("a write keeps the other keys");
    return 0;
}

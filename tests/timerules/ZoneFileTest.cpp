// Zone files as the C library must read them whole: every file the system
// has, and every one of them cut short or damaged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Platform.h"
#include "ZoneFile.h"

namespace timerules {
namespace {

const std::filesystem::path kZones = "/usr/share/zoneinfo";

// Reads in binary, byte for byte. A file that cannot be opened gives an empty string, so a caller
// has to check the contents before relying on them.
std::string Contents(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

TEST(IsCompleteZoneFile, EveryInstalledZoneIsWhole) {
  int zones = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kZones)) {
    if (!entry.is_regular_file()) continue;
    const std::string bytes = Contents(entry.path());
    if (!bytes.starts_with("TZif")) continue;  // the tables beside the zones
    ++zones;
    EXPECT_TRUE(IsCompleteZoneFile(bytes)) << entry.path();
  }
  // Without a floor the test would pass with no zone seen, as the check above sits behind the TZif
  // filter.
  EXPECT_GT(zones, 300);
}

TEST(IsCompleteZoneFile, AZoneCutAnywhereOrDamagedIsNot) {
  for (const char* name : {"America/New_York", "Asia/Tokyo", "UTC"}) {
    SCOPED_TRACE(name);
    const std::string whole = Contents(kZones / name);
    // An unread file would be empty, and the refusals below would then prove nothing about cutting
    // or damage.
    ASSERT_TRUE(IsCompleteZoneFile(whole));
    for (std::size_t size = 0; size < whole.size(); ++size) {
      ASSERT_FALSE(IsCompleteZoneFile(whole.substr(0, size))) << "cut at " << size;
    }
    EXPECT_FALSE(IsCompleteZoneFile(whole + "x")) << "something after the footer";
    EXPECT_FALSE(IsCompleteZoneFile(whole + "x\n")) << "a line after the footer";
    EXPECT_FALSE(IsCompleteZoneFile(whole + "\n")) << "an empty line after the footer";
    std::string noFooterEnd = whole;
    noFooterEnd.back() = 'x';
    EXPECT_FALSE(IsCompleteZoneFile(noFooterEnd)) << "a footer without its line feed";
    std::string version = whole;
    // Byte 4, right after the letters TZif, holds the format version.
    version[4] = '1';
    EXPECT_FALSE(IsCompleteZoneFile(version)) << "a version there is none of";
  }
  // A transition that points past the zone's table of types.
  std::string bad = Contents(kZones / "America/New_York");
  // Searching from 4 steps over the header at the file's start and finds the second one, whose
  // block stores each transition time in 8 bytes.
  const std::size_t secondHeader = bad.find("TZif", 4);
  ASSERT_NE(secondHeader, std::string::npos);
  const auto count = [&](std::size_t at) {
    std::uint32_t n = 0;
    // Big-endian: the bytes 0, 0, 1, 4 give 256 + 4 = 260. The cast keeps a byte above 127 from
    // being sign-extended over the higher bits.
    for (int i = 0; i < 4; ++i) n = n << 8 | static_cast<unsigned char>(bad[at + i]);
    return n;
  };
  const std::uint32_t times = count(secondHeader + 32);
  ASSERT_GT(times, 0u);
  // After the 44-byte header and the times comes one type index for each transition. Valid indices
  // end one below the type count, so the count itself is the smallest index out of range: with 6
  // types, 5 is valid and 6 is not.
  bad[secondHeader + 44 + std::size_t{times} * 8] = static_cast<char>(count(secondHeader + 36));
  EXPECT_FALSE(IsCompleteZoneFile(bad));
}

// Runs on the real platform, so the rows depend on the machine's zone folder. Both relative names
// with ".." would reach a real zone if followed from there, so it is their form that must get them
// refused, not a file that is absent.
TEST(NamesInstalledZone, NamesAndAbsolutePathsButNoWayOut) {
  const struct {
    const char* name;
    bool installed;
    const char* note;
  } kCases[] = {
      {"Asia/Tokyo", true, "a name under the zone folder"},
      {":Asia/Tokyo", true, "with the colon a TZ may start with"},
      {"/usr/share/zoneinfo/Asia/Tokyo", true, "an absolute path to a zone file"},
      {"/usr/share/zoneinfo/../zoneinfo/Asia/Tokyo", true, "absolute: the path it says"},
      {"../../../usr/share/zoneinfo/Asia/Tokyo", false, "a relative name climbing out"},
      {"Asia/../Asia/Tokyo", false, "a name that climbs, even back in"},
      {"./Asia/Tokyo", false, "a name with a dot folder"},
      {"Asia/Tokio", false, "no such zone"},
      {"zone1970.tab", false, "a file in the folder that is no zone"},
      {"Asia", false, "a folder"},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(HostPlatform().NamesInstalledZone(c.name), c.installed) << c.name << ": " << c.note;
}

}  // namespace
}  // namespace timerules

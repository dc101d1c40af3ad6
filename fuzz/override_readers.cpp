// Fuzzes the register field override readers with arbitrary file contents: the first input
// byte picks a labelled chip and a positional chip, the rest is their override file. Each
// file is read, its values listed, and the listing read back must give the same values.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "chip/chip_select.h"
#include "core/state.h"
#include "platform/app_folder.h"
#include "regfields/reg_field_table.h"
#include "regfields/reg_field_text.h"

namespace {

const lp::RegFieldText* const kLabelled[] = {&lp::kRegFieldText9953, &lp::kRegFieldText9950,
                                             &lp::kRegFieldText6853};
const lp::RegFieldText* const kPositional[] = {&lp::kRegFieldText9958, &lp::kRegFieldText9937,
                                               &lp::kRegFieldText9832};
const lp::RegFieldText* const kAll[] = {&lp::kRegFieldText9953, &lp::kRegFieldText9950,
                                        &lp::kRegFieldText6853, &lp::kRegFieldText9958,
                                        &lp::kRegFieldText9937, &lp::kRegFieldText9832};

std::string g_folder;

void RemoveFolder() {
  std::error_code ec;
  std::filesystem::remove_all(g_folder, ec);
}

// A temporary application folder, made once for the whole run and removed at its end.
void UseTemporaryAppFolder() {
  if (!g_folder.empty()) return;
  char dir[] = "/tmp/ledparam-fuzz-XXXXXX";
  if (mkdtemp(dir) == nullptr) std::abort();
  g_folder = dir;
  std::atexit(RemoveFolder);
  lp::platform::SetExecutableFolderForTests(g_folder + "/");
  lp::GetAppFolder();
}

void WriteFile(const std::string& name, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen((lp::m_strAppFolder + name).c_str(), "wb");
  if (f == nullptr) std::abort();
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

std::vector<uint8_t> ReadFile(const std::string& name) {
  std::vector<uint8_t> bytes;
  std::FILE* f = std::fopen((lp::m_strAppFolder + name).c_str(), "rb");
  if (f == nullptr) std::abort();
  for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) bytes.push_back(static_cast<uint8_t>(c));
  std::fclose(f);
  return bytes;
}

std::vector<uint32_t> Values(const lp::RegFieldText& t) {
  std::vector<uint32_t> v;
  for (uint32_t i = 0; i < t.lineCount; ++i) {
    v.insert(v.end(), t.lines[i].slots, t.lines[i].slots + t.valuesPerLine);
  }
  return v;
}

void Clear(const lp::RegFieldText& t, uint32_t value) {
  for (uint32_t i = 0; i < t.lineCount; ++i) {
    for (uint32_t c = 0; c < t.valuesPerLine; ++c) t.lines[i].slots[c] = value;
  }
}

// Reads the input as the chip's override file, then checks that its listing reads back.
void ReadAndRoundTrip(const lp::RegFieldText& t, const uint8_t* data, size_t size) {
  WriteFile(t.overrideName, data, size);
  if (!lp::ReadRegFieldOverride(t)) std::abort();
  const std::vector<uint32_t> read = Values(t);
  lp::WriteRegFieldListing(t);
  const std::vector<uint8_t> listing = ReadFile(t.listingName);
  WriteFile(t.overrideName, listing.data(), listing.size());
  Clear(t, 0xdeadbeef);
  if (!lp::ReadRegFieldOverride(t) || Values(t) != read) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  UseTemporaryAppFolder();
  for (const lp::RegFieldText* t : kAll) Clear(*t, 0);
  const uint8_t pick = data[0];
  ReadAndRoundTrip(*kLabelled[pick % 3], data + 1, size - 1);
  ReadAndRoundTrip(*kPositional[(pick / 3) % 3], data + 1, size - 1);
  return 0;
}

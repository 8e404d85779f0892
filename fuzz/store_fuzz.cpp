// libFuzzer target: any bytes as prefs.sqlite, opened, read every way, reset and saved, as a
// session of the game does.
//   build/fuzz/fuzz/fuzz_store -max_total_time=60 corpus/
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/SqliteKeyValueStore.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The process id keeps fuzzing processes that run side by side out of each other's directory.
  static const fs::path dir = fs::temp_directory_path() / ("railguard-fuzz-store-" + std::to_string(::getpid()));
  std::error_code ec;
  // Each input starts without files left by the one before.
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  const fs::path file = dir / "prefs.sqlite";
  // The temporary stream closes at the end of this statement, so the bytes are written out before
  // the store opens the file.
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  {
    // The inner scope destroys this store before the file is opened a second time below.
    engine::SqliteKeyValueStore store(file, [](const std::string&) {});
    for (const std::string& key : store.Keys()) {
      store.GetInt(key);
      store.GetFloat(key);
      store.GetString(key);
    }
    store.DeleteAll();
    store.SetInt("CurrentGameLevel", 1);
    store.SetFloat("ResourceAmountCoins", 2.0f);
    store.Save();
    if (store.Persistent() && !store.LastSaveOk()) __builtin_trap();
  }
  engine::SqliteKeyValueStore again(file, [](const std::string&) {});
  // The level saved above has to come back from a fresh open, unless this store is not persistent.
  if (again.Persistent() && again.GetInt("CurrentGameLevel") != 1) __builtin_trap();
  return 0;
}

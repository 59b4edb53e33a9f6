// sound_gen OUTPUT_DIR: synthesises the game's effects and music into OUTPUT_DIR/sounds.
#include <filesystem>
#include <iostream>

#include "effects.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: sound_gen ASSETS_DIR\n";
    return 2;
  }
  const std::filesystem::path dir = std::filesystem::path(argv[1]) / "sounds";
  std::error_code ec;
  // A directory that already exists is not an error, and the error_code overload reports failure
  // without throwing.
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::cerr << "sound_gen: cannot create " << dir << ": " << ec.message() << "\n";
    return 1;
  }
  std::string error;
  std::vector<zv::gen::Effect> effects = zv::gen::Effects();
  for (zv::gen::Effect& more : zv::gen::MoreEffects()) effects.push_back(std::move(more));
  for (zv::gen::Effect& voice : zv::gen::HeroVoices()) effects.push_back(std::move(voice));
  // Finish must run before WriteWav, which clamps to -1..1 and would flatten layered effects whose
  // sums go beyond that. The first failed write ends the run and leaves the earlier files in
  // place.
  for (zv::gen::Effect& effect : effects) {
    zv::gen::Finish(effect.samples);
    if (!zv::gen::WriteWav((dir / (effect.name + ".wav")).string(), effect.samples, &error)) {
      std::cerr << "sound_gen: " << error << "\n";
      return 1;
    }
  }
  zv::gen::Samples left, right;
  // The loop bypasses Finish: it arrives already normalised, and fades at its ends would make a
  // dip at the seam.
  zv::gen::BackgroundLoop(&left, &right);
  if (!zv::gen::WriteOgg((dir / "BackgroundLoop.ogg").string(), left, right, 0.3f, &error)) {
    std::cerr << "sound_gen: " << error << "\n";
    return 1;
  }
  std::cout << "sound_gen: sounds written to " << dir.string() << "\n";
  return 0;
}

// Shared by the files of png_bench: the pictures it decodes and the decoders
// it compares.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarvel {

using Bytes = std::vector<uint8_t>;

// One case of the benchmark: a set of PNG files decoded one after another.
struct PngSet {
  std::string name;
  std::vector<Bytes> files;
  double goal;  // most the decode may cost over uncompress alone, or 0 for none
};

std::vector<PngSet> GeneratedSets();
// Every *.png of a directory as one set; empty when there is none.
PngSet DirectorySet(const std::string& directory);

// Each returns false when the file did not decode.
bool DecodeOurs(const Bytes& file);
bool DecodeLibpng(const Bytes& file);
bool DecodeSpng(const Bytes& file);
bool DecodeStb(const Bytes& file);

// uncompress alone on a file's image data, into a buffer made ready beforehand.
struct Inflation {
  Bytes packed;
  Bytes out;
};
Inflation PrepareInflation(const Bytes& file);
bool Inflate(Inflation& inflation);

}  // namespace tarvel

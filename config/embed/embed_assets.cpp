// Build-time tool: compresses every file of the built front end with Brotli and writes the asset
// table (an open-addressing index in C++ and the stored bytes as a binary blob pulled in with .incbin),
// plus the default window icon as raw RGBA.
//
// usage: embed_assets DIST_DIR ICON_PNG OUT_DIR
#include <brotli/encode.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <sodium.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "config/asset_table.h"

namespace fs = std::filesystem;

namespace {

struct Asset {
  std::string key;
  std::string content;
  std::string stored;
};

// Folder-metadata files of some desktops are not part of the front end.
bool isFolderMetadata(const std::string& name) {
  return name == ".DS_Store" || name == "Thumbs.db" || name == "desktop.ini";
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeIfChanged(const fs::path& path, const std::string& content) {
  if (fs::exists(path) && readFile(path) == content) return;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string brotli(const std::string& input) {
  size_t size = BrotliEncoderMaxCompressedSize(input.size());
  if (size == 0) size = input.size() + 1024;
  std::string out(size, '\0');
  if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, input.size(),
                             reinterpret_cast<const uint8_t*>(input.data()), &size,
                             reinterpret_cast<uint8_t*>(out.data()))) {
    throw std::runtime_error("brotli compression failed");
  }
  out.resize(size);
  return out;
}

std::string hexSha256(const std::string& content) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(content.data()), content.size());
  char hex[crypto_hash_sha256_BYTES * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
  return hex;
}

// Quality 11 costs about a CPU-minute for the whole front end, and a build usually changes one
// bundle: earlier results are kept by content hash next to the outputs and reused.
class CompressionCache {
 public:
  explicit CompressionCache(fs::path folder) : folder_(std::move(folder)) { fs::create_directories(folder_); }

  // `worker` names the temporary file, so workers never write the same one; the rename makes an
  // entry appear whole.
  std::string compressed(const std::string& content, size_t worker) {
    const fs::path path = folder_ / (hexSha256(content) + ".br");
    std::error_code error;
    if (fs::is_regular_file(path, error)) return readFile(path);
    std::string stored = brotli(content);
    const fs::path partial = folder_ / ("partial-" + std::to_string(worker));
    {
      std::ofstream file(partial, std::ios::binary | std::ios::trunc);
      file << stored;
      if (!file) throw std::runtime_error("cannot write " + partial.string());
    }
    fs::rename(partial, path);
    return stored;
  }

  // Drops entries this build did not use, so the folder holds one front end's worth.
  void keepOnly(const std::vector<std::string>& contents) {
    std::set<std::string> used;
    for (const auto& content : contents) used.insert(hexSha256(content) + ".br");
    std::error_code error;
    for (const auto& item : fs::directory_iterator(folder_, error)) {
      if (!used.count(item.path().filename().string())) fs::remove(item.path(), error);
    }
  }

 private:
  fs::path folder_;
};

std::string cspHash(const std::string& content) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(content.data()), content.size());
  char b64[sodium_base64_ENCODED_LEN(crypto_hash_sha256_BYTES, sodium_base64_VARIANT_ORIGINAL)];
  sodium_bin2base64(b64, sizeof b64, digest, sizeof digest, sodium_base64_VARIANT_ORIGINAL);
  return "'sha256-" + std::string(b64) + "'";
}

std::string cString(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string iconSource(const fs::path& png) {
  GError* error = nullptr;
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(png.c_str(), &error);
  if (!pixbuf) throw std::runtime_error(std::string("cannot load icon: ") + error->message);
  GdkPixbuf* rgba = gdk_pixbuf_get_has_alpha(pixbuf) ? pixbuf : gdk_pixbuf_add_alpha(pixbuf, FALSE, 0, 0, 0);
  int width = gdk_pixbuf_get_width(rgba), height = gdk_pixbuf_get_height(rgba);
  int stride = gdk_pixbuf_get_rowstride(rgba);
  const guchar* pixels = gdk_pixbuf_read_pixels(rgba);
  std::ostringstream src;
  src << "// Generated: the default window icon as RGBA.\n#include \"config/default_icon.h\"\n\n"
      << "namespace velmo::config {\nstatic const unsigned char kIconRgba[] = {";
  for (int y = 0; y < height; ++y) {
    src << "\n";
    for (int x = 0; x < width * 4; ++x) src << unsigned(pixels[y * stride + x]) << ",";
  }
  src << "\n};\nconst DefaultIcon& defaultWindowIcon() {\n  static const DefaultIcon icon{" << width << ", "
      << height << ", {kIconRgba, sizeof kIconRgba}};\n  return icon;\n}\n}  // namespace velmo::config\n";
  if (rgba != pixbuf) g_object_unref(rgba);
  g_object_unref(pixbuf);
  return src.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: embed_assets DIST_DIR ICON_PNG OUT_DIR\n";
    return 2;
  }
  try {
    if (sodium_init() < 0) throw std::runtime_error("libsodium failed to initialise");
    fs::path dist = argv[1], out = argv[3];
    fs::create_directories(out);

    std::vector<Asset> assets;
    for (const auto& item : fs::recursive_directory_iterator(dist)) {
      if (!item.is_regular_file() || isFolderMetadata(item.path().filename().string())) continue;
      assets.push_back({"/" + fs::relative(item.path(), dist).generic_string(), readFile(item.path()), {}});
    }
    if (assets.empty())
      throw std::runtime_error("no files in " + dist.string() + ": build the front end first");
    if (assets.size() > 65000) throw std::runtime_error("too many assets");
    std::sort(assets.begin(), assets.end(), [](const Asset& a, const Asset& b) { return a.key < b.key; });

    // Compress in parallel: quality 11 is slow on the fonts.
    CompressionCache cache(out / "compressed");
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned t = 0; t < threads; ++t) {
      workers.emplace_back([&, t] {
        for (size_t i; (i = next++) < assets.size();)
          assets[i].stored = cache.compressed(assets[i].content, t);
      });
    }
    for (auto& w : workers) w.join();
    std::vector<std::string> contents;
    contents.reserve(assets.size());
    for (const auto& a : assets) contents.push_back(a.content);
    cache.keepOnly(contents);

    std::vector<std::string_view> keys;
    keys.reserve(assets.size());
    for (const auto& a : assets) keys.push_back(a.key);
    const std::vector<uint16_t> slots = velmo::config::placeAssetKeys(keys);

    std::string blob;
    std::ostringstream index;
    index << "// Generated from the built front end; do not edit.\n#include \"config/asset_table.h\"\n\n"
          << "extern \"C\" const unsigned char velmo_asset_blob[];\nextern \"C\" const unsigned long "
             "velmo_asset_blob_size;\n\n"
          << "namespace velmo::config {\nnamespace {\nconst AssetEntry kEntries[] = {\n";
    std::vector<std::string> scriptHashes;
    for (const auto& a : assets) {
      index << "  {" << cString(a.key) << ", " << blob.size() << "u, " << a.stored.size() << "u, "
            << a.content.size() << "u},\n";
      blob += a.stored;
      // The page's one module script.
      if (a.key.rfind("/assets/", 0) == 0 && a.key.size() > 3 && a.key.substr(a.key.size() - 3) == ".js") {
        scriptHashes.push_back(cspHash(a.content));
      }
    }
    index << "};\nconst uint16_t kSlots[] = {";
    for (size_t i = 0; i < slots.size(); ++i) index << (i % 32 ? "" : "\n  ") << slots[i] << ",";
    index << "\n};\n}  // namespace\n\nconst AssetTable& AssetTable::embedded() {\n"
          << "  static const AssetTable table(kEntries, kSlots,\n"
          << "      {velmo_asset_blob, static_cast<size_t>(velmo_asset_blob_size)}, {";
    for (size_t i = 0; i < scriptHashes.size(); ++i) index << (i ? ", " : "") << cString(scriptHashes[i]);
    index << "});\n  return table;\n}\n}  // namespace velmo::config\n";

    writeIfChanged(out / "assets.bin", blob);
    writeIfChanged(out / "asset_index.cpp", index.str());
    std::string incbin =
        "    .section .rodata\n    .global velmo_asset_blob\n    .global velmo_asset_blob_size\n"
        "    .balign 16\nvelmo_asset_blob:\n    .incbin \"" +
        (out / "assets.bin").string() +
        "\"\nvelmo_asset_blob_end:\n    .balign 8\nvelmo_asset_blob_size:\n"
        "    .quad velmo_asset_blob_end - velmo_asset_blob\n"
        "    .section .note.GNU-stack,\"\",@progbits\n";
    writeIfChanged(out / "asset_blob.S", incbin);
    writeIfChanged(out / "default_icon.cpp", iconSource(argv[2]));
    std::cout << "embed_assets: " << assets.size() << " assets, " << blob.size() << " bytes stored\n";
  } catch (const std::exception& e) {
    std::cerr << "embed_assets: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

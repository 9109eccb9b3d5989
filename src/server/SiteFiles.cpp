/*
 * Loads a folder of web files into a map from request path to ready-made answer. For each regular
 * file the constructor picks the type from the extension, packs the body when the type is worth
 * it, and derives the ETag and cache rule. All the disk and compression work is done there; Find
 * only looks in the map, so a file changed on disk later is not noticed.
 */
#include "server/SiteFiles.h"

#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace checkers::server {

namespace {

// The comparison is case-sensitive, so ".PNG" falls through to the general binary type. Browsers
// compile WebAssembly while it downloads only when it comes as application/wasm.
std::string TypeOf(const std::filesystem::path& path) {
    const std::string ext = path.extension().string();
    if (ext == ".html")
        return "text/html; charset=utf-8";
    if (ext == ".js")
        return "text/javascript; charset=utf-8";
    if (ext == ".wasm")
        return "application/wasm";
    if (ext == ".webmanifest")
        return "application/manifest+json";
    if (ext == ".json")
        return "application/json";
    if (ext == ".svg")
        return "image/svg+xml";
    if (ext == ".png")
        return "image/png";
    if (ext == ".css")
        return "text/css; charset=utf-8";
    if (ext == ".txt")
        return "text/plain; charset=utf-8";
    return "application/octet-stream";
}

// PNG is left out because its data is already deflated.
bool Compressible(const std::string& type) {
    return type.starts_with("text/") || type == "application/wasm" || type == "application/json" ||
           type == "application/manifest+json" || type == "image/svg+xml";
}

// FNV-1a over the content: enough to tell one build's file from another's.
std::string Etag(std::string_view data) {
    std::uint64_t hash = 1469598103934665603ull;
    for (const char c : data) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would change the upper bits of the hash.
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    std::ostringstream text;
    // The quotes are part of an ETag's syntax in HTTP.
    text << '"' << std::hex << hash << '-' << data.size() << '"';
    return text.str();
}

// "name.0123456789ab.ext": a dot, at least 8 hex digits, then the extension.
bool HashedName(const std::string& name) {
    // In "checkers.2b10744c464e.wasm" the last dot is at 21 and the one before at 8, which leaves
    // 21 - 8 - 1 = 12 digits. A name whose only dot comes first is refused here, before last - 1
    // could wrap around.
    const std::size_t last = name.rfind('.');
    if (last == std::string::npos || last == 0) {
        return false;
    }
    const std::size_t before = name.rfind('.', last - 1);
    if (before == std::string::npos || last - before - 1 < 8) {
        return false;
    }
    for (std::size_t n = before + 1; n < last; ++n) {
        const char c = name[n];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string Gzip(std::string_view data) {
    z_stream stream{};
    // 15 + 16: a gzip header and trailer around the deflate stream.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("zlib cannot start");
    }
    // Room for the worst case, so that one deflate call with Z_FINISH can take all the input and
    // end the stream.
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    // Runs before the result is tested, so zlib's memory is freed on failure too.
    deflateEnd(&stream);
    if (result != Z_STREAM_END) {
        throw std::runtime_error("zlib could not compress");
    }
    return out;
}

SiteFiles::SiteFiles(const std::string& folder) {
    namespace fs = std::filesystem;
    if (!fs::is_directory(folder)) {
        throw std::runtime_error("the site folder " + folder + " does not exist; build the web page first");
    }
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        // Catches a file that could not be opened. An empty file sets the fail bit on content, not
        // on in, and is kept with an empty body.
        if (!in) {
            throw std::runtime_error("cannot read " + entry.path().string());
        }
        SiteFile file;
        file.type = TypeOf(entry.path());
        file.body = content.str();
        if (Compressible(file.type)) {
            std::string packed = Gzip(file.body);
            if (packed.size() < file.body.size()) {
                file.gzipped = std::move(packed);
            }
        }
        file.etag = Etag(file.body);
        // A name that carries its content's hash (checkers.2b10744c464e.wasm) never changes its content,
        // so it is kept for good; the others (the page, the service worker, the manifest, the icons)
        // are asked for again each time and get a short "not modified" while the ETag holds.
        file.cacheControl =
            HashedName(entry.path().filename().string()) ? "public, max-age=31536000, immutable" : "no-cache";
        // The path below the folder with forward slashes, as a request writes it: "js/app.js" is
        // kept as "/js/app.js".
        const std::string name = "/" + fs::relative(entry.path(), folder).generic_string();
        files_[name] = std::move(file);
    }
}

const SiteFile* SiteFiles::Find(std::string_view target) const {
    // With no query this is npos, and substr then keeps the whole target. "/?a=1" is cut to "/",
    // which becomes "/index.html".
    const std::size_t query = target.find_first_of("?#");
    std::string_view path = target.substr(0, query);
    if (path == "/") {
        path = "/index.html";
    }
    // The map's transparent comparison looks the view up without making a string of it. The
    // pointer given back stays good as long as this SiteFiles does.
    const auto found = files_.find(path);
    return found == files_.end() ? nullptr : &found->second;
}

}  // namespace checkers::server

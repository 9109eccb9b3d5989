#pragma once

// The built web site, read into memory once at start: each file with its type, a gzip copy where
// that is smaller, an ETag from its content, and how long a browser may keep it. Only the files found there
// are ever served, so no request can name a path outside the site.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace checkers::server {

struct SiteFile {
    std::string type;
    std::string body;
    std::string gzipped;  // empty when compressing does not pay
    std::string etag;
    std::string cacheControl;
};

class SiteFiles {
  public:
    SiteFiles() = default;
    // Every file under folder; throws std::runtime_error when it cannot be read.
    explicit SiteFiles(const std::string& folder);

    // The file a request's path names ("/" is the page); the query is left out.
    const SiteFile* Find(std::string_view target) const;
    std::size_t Count() const { return files_.size(); }

  private:
    std::map<std::string, SiteFile, std::less<>> files_;
};

// gzip of data at the best compression.
std::string Gzip(std::string_view data);

}  // namespace checkers::server

// The smaller parts of the server: room codes and seat tokens, the site's files, and the store's
// batches.

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "server/Secrets.h"
#include "server/SiteFiles.h"
#include "server/SqliteRoomStore.h"

namespace checkers::server {
namespace {

TEST(SecretsTest, CodesUseOnlyUnmistakableLettersAndAreReadAsTyped) {
    std::set<std::string> seen;
    for (int n = 0; n < 200; ++n) {
        const std::string code = NewRoomCode();
        ASSERT_EQ(code.size(), kCodeLength);
        EXPECT_EQ(code.find_first_not_of(kCodeLetters), std::string::npos) << code;
        seen.insert(code);
    }
    EXPECT_EQ(seen.size(), 200u);
    EXPECT_EQ(NormalRoomCode("abcd-efgh"), "ABCDEFGH");
    EXPECT_EQ(NormalRoomCode(" ABCD EFGH "), "ABCDEFGH");
    EXPECT_EQ(NormalRoomCode("ABCDEFG"), "");    // too short
    EXPECT_EQ(NormalRoomCode("ABCDEFGHJ"), "");  // too long
    EXPECT_EQ(NormalRoomCode("ABCDEFGI"), "");   // I is never in a code
}

TEST(SecretsTest, TokensAreKeptOnlyAsHashes) {
    const std::string token = NewSeatToken();
    EXPECT_EQ(token.size(), 64u);
    EXPECT_NE(token, NewSeatToken());
    const std::string hash = TokenHash(token);
    EXPECT_NE(hash, token);
    EXPECT_TRUE(TokenMatches(token, hash));
    EXPECT_FALSE(TokenMatches(token.substr(1), hash));
    EXPECT_FALSE(TokenMatches("", hash));
    // SHA-256 of "abc".
    EXPECT_EQ(TokenHash("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

std::string Gunzip(const std::string& packed) {
    z_stream stream{};
    inflateInit2(&stream, 15 + 16);
    std::string out(1 << 20, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    inflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    inflateEnd(&stream);
    return out;
}

TEST(SiteFilesTest, ServesOnlyTheSitesFilesWithTheirGzipCopies) {
    const auto folder = std::filesystem::temp_directory_path() / ("site-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string page = "<!doctype html>" + std::string(2000, ' ') + "<p>checkers</p>";
    std::ofstream(folder / "index.html") << page;
    std::ofstream(folder / "icon.svg") << "<svg/>";
    std::ofstream(folder / "checkers.2b10744c464e.js") << "var game;";
    const SiteFiles site(folder.string());
    std::filesystem::remove_all(folder);

    const SiteFile* index = site.Find("/?join=ABCDEFGH");
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->body, page);
    EXPECT_EQ(index->type, "text/html; charset=utf-8");
    EXPECT_EQ(index->cacheControl, "no-cache");
    ASSERT_FALSE(index->gzipped.empty());
    EXPECT_LT(index->gzipped.size(), page.size());
    EXPECT_EQ(Gunzip(index->gzipped), page);
    // Too small to gain from compression.
    EXPECT_TRUE(site.Find("/icon.svg")->gzipped.empty());
    // A name with its content's hash is kept for good; the others are asked for again.
    EXPECT_EQ(site.Find("/checkers.2b10744c464e.js")->cacheControl, "public, max-age=31536000, immutable");
    EXPECT_EQ(site.Find("/icon.svg")->cacheControl, "no-cache");
    for (const char* outside : {"/../index.html", "/%2e%2e/etc/passwd", "/etc/passwd", "index.html", ""}) {
        EXPECT_EQ(site.Find(outside), nullptr) << outside;
    }
}

// In a batch each call is still all or nothing, and the batch is kept only at its end: a server
// killed before that keeps none of it (and has told nobody), and a second server cannot open the
// file meanwhile.
TEST(SqliteRoomStoreTest, ABatchKeepsEachCallWholeAndAllOfItOnlyAtItsEnd) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("store-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "rooms.db").string();
    StoredRoom room;
    room.code = "ABCDEFGH";
    room.creatorHash = "hash";
    {
        SqliteRoomStore store(file);
        EXPECT_THROW(SqliteRoomStore second(file), StoreError);
        store.BeginBatch();
        room.id = store.CreateRoom(room);
        store.AddHop(room.id, 1, 0, {22, 18}, std::nullopt, 1);
        // A hop for a match the room is not at: that call goes, the rest of the batch stays.
        EXPECT_THROW(store.AddHop(room.id, 2, 1, {11, 15}, std::nullopt, 2), StoreError);
        EXPECT_THROW(store.CreateRoom(room), StoreError);  // the code is taken
        store.EndBatch();
        store.BeginBatch();
        store.AddHop(room.id, 1, 1, {11, 15}, std::nullopt, 3);
        // Killed here: the store goes without ending its batch.
    }
    const std::vector<StoredRoom> kept = SqliteRoomStore(file).LoadAll();
    std::filesystem::remove_all(folder);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].hops, (std::vector<Hop>{{22, 18}}));
}

// A file written by a server from before joins carried a request key: its rooms are read, and the
// new column is added and kept from then on.
TEST(SqliteRoomStoreTest, AnOlderFileGetsTheNewColumnAndKeepsItsRooms) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("store-migrate-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "rooms.db").string();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        const char* older = R"(
            CREATE TABLE rooms (id INTEGER PRIMARY KEY, code TEXT NOT NULL UNIQUE,
                mandatory_capture INTEGER NOT NULL, backward_capture INTEGER NOT NULL,
                flying_kings INTEGER NOT NULL, creator_side INTEGER NOT NULL, creator_hash TEXT NOT NULL,
                friend_hash TEXT NOT NULL DEFAULT '', game INTEGER NOT NULL, winner INTEGER, reason TEXT,
                last_activity INTEGER NOT NULL);
            CREATE TABLE hops (room INTEGER NOT NULL REFERENCES rooms(id) ON DELETE CASCADE,
                game INTEGER NOT NULL, n INTEGER NOT NULL, from_square INTEGER NOT NULL,
                to_square INTEGER NOT NULL, PRIMARY KEY (room, game, n)) WITHOUT ROWID;
            INSERT INTO rooms VALUES (7, 'ABCDEFGH', 1, 0, 1, 1, 'c', 'f', 1, NULL, NULL, 100);
            INSERT INTO rooms VALUES (8, 'BCDEFGHJ', 1, 1, 1, 0, 'c2', '', 1, NULL, NULL, 100);
            INSERT INTO hops VALUES (7, 1, 0, 22, 18);)";
        ASSERT_EQ(sqlite3_exec(db, older, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    {
        SqliteRoomStore store(file);
        const std::vector<StoredRoom> rooms = store.LoadAll();
        ASSERT_EQ(rooms.size(), 2u);
        EXPECT_EQ(rooms[0].code, "ABCDEFGH");
        EXPECT_EQ(rooms[0].friendHash, "f");
        EXPECT_EQ(rooms[0].friendKeySalt, "");
        EXPECT_EQ(rooms[0].creatorSide, Side::PlayerTop);
        EXPECT_EQ(rooms[0].hops, (std::vector<Hop>{{22, 18}}));
        store.SeatFriend(8, "f2", "salt", 200);
    }
    // Opened again (the column is there now: nothing to add).
    const std::vector<StoredRoom> kept = SqliteRoomStore(file).LoadAll();
    std::filesystem::remove_all(folder);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[1].friendHash, "f2");
    EXPECT_EQ(kept[1].friendKeySalt, "salt");
}

}  // namespace
}  // namespace checkers::server

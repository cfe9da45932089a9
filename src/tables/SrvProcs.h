#pragma once
// The client of the suite's optional search server. A suite directory on a network share may be
// served by it; the server announces itself by "Srv.ini" in that directory (Host, Port, DirID).
// Two requests: "FTS_QUERY" (full-text search over one table, answered with record numbers) and
// "MLJGRP_TREE" (the material and article group tree of the warehouse, answered with tree
// lines). Callers fall back to their own work whenever a request fails.
//
// Replies are outside input: a line longer than kSrvMaxLine, a reply that stops answering for
// the reply time-out, a broken number or a tree line without its four fields is refused as a
// whole, and the caller then does the work itself.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/VrTypes.h"

namespace ui {
class TNbxTreeView;
}

namespace tables {

inline constexpr const char* kSrvIniName = "Srv.ini";
inline constexpr const char* kSrvDefaultPort = "19061";
inline constexpr std::size_t kSrvMaxLine = 4096;

// Whether a directory lies on another machine: a UNC path or a network file system.
bool OnNetworkFileSystem(const std::string& dir);
// The same for the search server's directories; tests install their own answer there (nullptr
// puts the real one back; gives the previous one).
using TRemoteDirTest = std::function<bool(const std::string& dir)>;
TRemoteDirTest SetRemoteDirTest(TRemoteDirTest test);
bool IsRemoteDirectory(const std::string& dir);

// True when the directory is remote and holds "Srv.ini".
bool IsServerAvailable(runtime::TDirEntries dir);

// The image index (0-5) of a group kind by the code's first character: "U", "1", "M", "L", "J",
// "F"; -1 for an empty or unknown code.
int GroupImageIndex(std::string_view kindCode);

// The bounds new clients start with (5 s to connect, 10 s for each wait for reply bytes, 60 s
// for a whole reply, so that a server that never stops sending cannot hold the caller).
void SetSrvTimeouts(int connectMs, int replyMs, int wholeReplyMs = 60000);

// A blocking TCP client for one request: created, connected, used, disconnected.
class TNbxTcpClient {
  public:
    TNbxTcpClient();
    ~TNbxTcpClient();
    TNbxTcpClient(const TNbxTcpClient&) = delete;
    TNbxTcpClient& operator=(const TNbxTcpClient&) = delete;

    std::string RemoteHost;
    std::string RemotePort;
    // Connecting, each wait for reply bytes and the whole reply are bounded.
    void SetTimeouts(int connectMs, int replyMs, int wholeReplyMs = 60000) {
        connectMs_ = connectMs;
        replyMs_ = replyMs;
        wholeReplyMs_ = wholeReplyMs;
    }

    bool Connect();
    void Disconnect();
    bool Connected() const { return fd_ >= 0; }
    // True once a reply was refused (time-out, overlong line, a number cut off); the
    // connection is closed then.
    bool Refused() const { return refused_; }

    // A line holding CR or LF of its own is not sent (it would add lines to the request); the
    // connection is closed then.
    bool SendLn(std::string_view line, std::string_view lineEnd = "\r\n");
    // One line up to CR LF (without it); false when the connection ended or the reply was
    // refused. The last line of a connection that closes without CR LF counts as a line.
    bool ReceiveLn(std::string& line);
    // Exactly one 4-byte little-endian value; 0 when the connection ended or the reply was
    // refused (which ends every reader's loop).
    std::int32_t ReceiveInteger();

    // Reads "Srv.ini" of the directory and connects; a failed connect deletes the file.
    bool ConnectToServer(runtime::TDirEntries dir, std::string& dirId);
    // Connects and sends "FTS_QUERY", the DirID, the index file's name and the words (8-bit,
    // already normalised). False without sending for an empty name or empty words, or a name or
    // words holding a line break.
    bool SendFTSQuery(runtime::TDirEntries dir, std::string_view ftsFileName, std::string_view words);

  private:
    bool Fill(std::size_t want);
    void Refuse();

    int fd_ = -1;
    int connectMs_;
    int replyMs_;
    int wholeReplyMs_;
    std::chrono::steady_clock::time_point replyUntil_{};
    bool refused_ = false;
    std::string buffer_;
};

// The record numbers of a full-text reply, read until a value below 1 or the end of the
// connection. False (and nothing in `out`) when the reply was refused or names more records
// than the table has (`recordCount`); numbers above the table's count are ignored.
bool ReceiveRecordNumbers(TNbxTcpClient& client, std::uint32_t recordCount, std::vector<std::uint32_t>& out);

// Replaces the nodes of the tree by the server's group tree for the warehouse directory: node
// text the caption, Info the group key, Data the record number, image index by the group kind.
// True when the server was reached and its reply was sound; false leaves the tree empty (the
// caller then fills it from its own table), also for a filter holding a line break. With selectData > 0 the
// node of that record is selected.
bool FillGroupTreeFromServer(ui::TNbxTreeView* tree, std::string_view filterXBase, int selectData);

}  // namespace tables

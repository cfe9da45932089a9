/*
 * Finds the search server through the settings file in a suite directory, sends it a request line
 * by line and turns the reply into record numbers or tree nodes. A request runs in a fixed order:
 * ConnectToServer reads the file and connects, SendLn writes the lines, then ReceiveLn or
 * ReceiveInteger take the reply out of buffer_, which Fill tops up from a non-blocking socket
 * under two deadlines. Both readers return the same value for a normal end and for a refused
 * reply, so their callers must ask Refused() before they trust what was collected.
 */
#include "tables/SrvProcs.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <QTreeWidget>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>

#include "platform/rtl/Files.h"
#include "platform/rtl/Text.h"
#include "runtime/SuiteContext.h"
#include "runtime/TextHelpers.h"
#include "ui/NbxTreeView.h"

namespace tables {

namespace {

// The one slot shared by SetRemoteDirTest and IsRemoteDirectory. An empty function in it means
// that the real file system check answers.
TRemoteDirTest& RemoteTest() {
    static TRemoteDirTest test;
    return test;
}

// The "name=value" lines of "Srv.ini" (names without regard to case; section lines ignored).
std::string SrvIniValue(const std::string& text, std::string_view name) {
    size_t start = 0;
    // The bound is <= so that a last line without a line feed is still read: for "Host=a" end
    // becomes 6, start becomes 7 and the loop stops.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t eq = line.find('=');
        // The first matching line wins, and the value runs from the first '=', so it may hold
        // further ones.
        if (eq != std::string::npos && rtl::SameText(rtl::Trim(line.substr(0, eq)), name))
            return rtl::Trim(line.substr(eq + 1));
        start = end + 1;
    }
    return {};
}

bool OneLine(std::string_view s) {
    return s.find_first_of("\r\n") == std::string_view::npos;
}

// Gives zero or a negative number once the deadline has passed. Callers test for > 0 before they
// poll, because poll takes a negative time-out as "wait without end".
int64_t MsLeft(std::chrono::steady_clock::time_point until) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now())
        .count();
}

}  // namespace

TRemoteDirTest SetRemoteDirTest(TRemoteDirTest test) {
    TRemoteDirTest previous = std::move(RemoteTest());
    RemoteTest() = std::move(test);
    return previous;
}

// A UNC prefix decides by the text alone, without touching the disk. A path that statfs cannot
// read counts as local.
bool OnNetworkFileSystem(const std::string& dir) {
    if (dir.rfind("\\\\", 0) == 0 || dir.rfind("//", 0) == 0) return true;
    struct statfs fs {};
    if (::statfs(dir.c_str(), &fs) != 0) return false;
    // The cast keeps constants with the top bit set, such as 0xFF534D42, comparable where f_type
    // is a signed 32-bit type.
    switch (static_cast<unsigned long>(fs.f_type)) {
        case 0x6969UL:      // NFS
        case 0x517BUL:      // SMB
        case 0xFF534D42UL:  // CIFS
        case 0xFE534D42UL:  // SMB2
            return true;
        default:
            return false;
    }
}

bool IsRemoteDirectory(const std::string& dir) {
    return RemoteTest() ? RemoteTest()(dir) : OnNetworkFileSystem(dir);
}

bool IsServerAvailable(runtime::TDirEntries dir) {
    const std::string path = runtime::Suite().DirEntry(dir);
    // The file is looked for only in a remote directory. Finding it says nothing about whether the
    // server answers; that shows in ConnectToServer.
    if (path.empty() || !IsRemoteDirectory(path)) return false;
    return rtl::FileExists(rtl::ResolveFileName(path, kSrvIniName));
}

int GroupImageIndex(std::string_view kindCode) {
    // The position in this array is the image index, so the order must not change; the loop bound
    // 6 is its length. Case counts: "M7" gives 2, "m" gives -1.
    static constexpr char kCodes[] = {'U', '1', 'M', 'L', 'J', 'F'};
    if (kindCode.empty()) return -1;
    for (int i = 0; i < 6; ++i)
        if (kCodes[i] == kindCode[0]) return i;
    return -1;
}

// --- TNbxTcpClient --------------------------------------------------------------------------------

namespace {
// Copied by the constructor, so a change reaches only clients made later. FillGroupTreeFromServer
// makes its own client, and its time-outs can be set only through these values.
int g_connectMs = 5000;
int g_replyMs = 10000;
int g_wholeReplyMs = 60000;
}  // namespace

void SetSrvTimeouts(int connectMs, int replyMs, int wholeReplyMs) {
    g_connectMs = connectMs;
    g_replyMs = replyMs;
    g_wholeReplyMs = wholeReplyMs;
}

TNbxTcpClient::TNbxTcpClient()
    : connectMs_(g_connectMs), replyMs_(g_replyMs), wholeReplyMs_(g_wholeReplyMs) {}

TNbxTcpClient::~TNbxTcpClient() {
    Disconnect();
}

// Tries the resolved addresses in turn until one accepts; connectMs_ applies to each address on
// its own. A connection still open is dropped first, and this is the one place that resets
// refused_.
bool TNbxTcpClient::Connect() {
    Disconnect();
    refused_ = false;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (RemoteHost.empty() || ::getaddrinfo(RemoteHost.c_str(), RemotePort.c_str(), &hints, &found) != 0)
        return false;
    for (addrinfo* a = found; a && fd_ < 0; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd < 0) continue;
        bool ok = ::connect(fd, a->ai_addr, a->ai_addrlen) == 0;
        // A non-blocking connect normally reports EINPROGRESS. The socket turns writable on
        // success and on failure alike, so SO_ERROR has to tell which it was.
        if (!ok && errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            int err = 0;
            socklen_t len = sizeof(err);
            ok = ::poll(&p, 1, connectMs_) == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 &&
                 err == 0;
        }
        if (ok)
            fd_ = fd;
        else
            ::close(fd);
    }
    ::freeaddrinfo(found);
    buffer_.clear();
    // The clock for the whole reply starts here, so the time spent sending the request counts
    // against it too.
    replyUntil_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(wholeReplyMs_);
    return fd_ >= 0;
}

// May be called at any time, also twice. It throws away unread reply bytes but leaves refused_
// alone, so Refused() still answers after the connection is closed.
void TNbxTcpClient::Disconnect() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    buffer_.clear();
}

void TNbxTcpClient::Refuse() {
    refused_ = true;
    Disconnect();
}

// One deadline of replyMs_ covers the whole line, however many partial sends it takes. A failure
// closes the connection, so half a line is never followed by the next one.
bool TNbxTcpClient::SendLn(std::string_view line, std::string_view lineEnd) {
    if (fd_ < 0) return false;
    if (!OneLine(line)) {
        Disconnect();
        return false;
    }
    std::string data(line);
    data += lineEnd;
    size_t done = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(replyMs_);
    while (done < data.size()) {
        // MSG_NOSIGNAL turns a connection closed by the server into an error return; without it
        // SIGPIPE would end the process.
        const ssize_t n = ::send(fd_, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd_, POLLOUT, 0};
            const int64_t left = MsLeft(until);
            if (left > 0 && ::poll(&p, 1, static_cast<int>(left)) == 1) continue;
        }
        Disconnect();
        return false;
    }
    return true;
}

// Reads until the buffer holds `want` bytes; false when the connection ended (closed) or the
// wait ran out (refused).
bool TNbxTcpClient::Fill(std::size_t want) {
    // Fixed once per call, as the earlier of the two bounds. Bytes that trickle in do not extend
    // it, and replyUntil_ limits the sum of all calls.
    const auto until =
        std::min(std::chrono::steady_clock::now() + std::chrono::milliseconds(replyMs_), replyUntil_);
    while (buffer_.size() < want) {
        if (fd_ < 0) return false;
        const int64_t left = MsLeft(until);
        pollfd p{fd_, POLLIN, 0};
        const int r = left > 0 ? ::poll(&p, 1, static_cast<int>(left)) : 0;
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) {
            Refuse();
            return false;
        }
        char chunk[4096];
        const ssize_t n = ::recv(fd_, chunk, sizeof(chunk), 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        // Closes the socket directly because Disconnect() would also clear buffer_, and ReceiveLn
        // still has to hand out an unfinished last line from it.
        if (n <= 0) {
            // The server ended the reply by closing; what it sent is still there to read.
            ::close(fd_);
            fd_ = -1;
            return false;
        }
        buffer_.append(chunk, static_cast<size_t>(n));
    }
    return true;
}

// Serves lines from buffer_ first and reads only when no CR LF is in it. One read may bring
// several lines; the rest stays for the next call.
bool TNbxTcpClient::ReceiveLn(std::string& line) {
    line.clear();
    for (;;) {
        const size_t crlf = buffer_.find("\r\n");
        if (crlf != std::string::npos) {
            if (crlf > kSrvMaxLine) break;
            line = buffer_.substr(0, crlf);
            buffer_.erase(0, crlf + 2);
            return true;
        }
        if (buffer_.size() > kSrvMaxLine) break;
        // Asking for one byte more than is held forces a read. On a closed connection the
        // remaining bytes become the last line, and the next call finds the buffer empty and
        // returns false.
        if (!Fill(buffer_.size() + 1)) {
            if (refused_ || buffer_.empty()) return false;
            line = std::move(buffer_);  // the last line of a closed connection
            buffer_.clear();
            if (line.size() > kSrvMaxLine) break;
            return true;
        }
    }
    Refuse();
    return false;
}

std::int32_t TNbxTcpClient::ReceiveInteger() {
    if (!Fill(4)) {
        // One to three leftover bytes mean a reply broken off inside a number. An empty buffer is
        // a normal end, which gives 0 without a refusal.
        if (!refused_ && !buffer_.empty()) refused_ = true;  // a number cut off
        buffer_.clear();
        return 0;
    }
    const auto* b = reinterpret_cast<const unsigned char*>(buffer_.data());
    // Unsigned bytes avoid sign extension, and the cast keeps the top shift out of signed
    // overflow. Bytes 11 01 00 00 (hex) give 17 + 256 = 273.
    const std::uint32_t u = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    buffer_.erase(0, 4);
    return static_cast<std::int32_t>(u);
}

bool TNbxTcpClient::ConnectToServer(runtime::TDirEntries dir, std::string& dirId) {
    dirId.clear();
    Disconnect();
    const std::string ini = rtl::ResolveFileName(runtime::Suite().DirEntry(dir), kSrvIniName);
    std::string bytes;
    if (!rtl::ReadFileBytes(ini, bytes)) bytes.clear();
    const std::string text = rtl::Cp1252ToUtf8(bytes);
    const std::string host = SrvIniValue(text, "Host");
    // A missing or unreadable file ends here as well, since its text is empty. This way out
    // deletes nothing; only a failed connect does.
    if (host.empty()) return false;
    RemoteHost = host;
    RemotePort = SrvIniValue(text, "Port");
    if (RemotePort.empty()) RemotePort = kSrvDefaultPort;
    if (Connect()) {
        dirId = SrvIniValue(text, "DirID");
        return true;
    }
    // The server is gone: the directory counts as not served until it writes the file again.
    rtl::DeleteFile(ini);
    return false;
}

bool TNbxTcpClient::SendFTSQuery(runtime::TDirEntries dir, std::string_view ftsFileName,
                                 std::string_view words) {
    // Checked before connecting, so unusable input neither reaches the server nor costs the
    // directory its settings file.
    if (ftsFileName.empty() || words.empty() || !OneLine(ftsFileName) || !OneLine(words)) return false;
    std::string dirId;
    if (!ConnectToServer(dir, dirId)) return false;
    return SendLn("FTS_QUERY") && SendLn(rtl::Utf8ToCp1252(dirId)) &&
           SendLn(rtl::Utf8ToCp1252(ftsFileName)) && SendLn(words);
}

bool ReceiveRecordNumbers(TNbxTcpClient& client, std::uint32_t recordCount, std::vector<std::uint32_t>& out) {
    out.clear();
    for (;;) {
        const std::int32_t n = client.ReceiveInteger();
        if (n < 1) break;
        if (static_cast<std::uint32_t>(n) <= recordCount) out.push_back(static_cast<std::uint32_t>(n));
        // Also bounds the memory a reply can take. With recordCount 4, the reply 1, 2, 1, 2, 1
        // stops at the fifth number and is refused below.
        if (out.size() > recordCount) break;  // a reply that names a record twice over is not an answer
    }
    if (client.Refused() || out.size() > recordCount) {
        out.clear();
        return false;
    }
    return true;
}

// --- The group tree -------------------------------------------------------------------------------

namespace {

// Applies the reply lines; false when the reply is refused.
bool ReadTreeReply(TNbxTcpClient& client, ui::TNbxTreeView& tree) {
    // Null stands for the root level: nodes go there until a 'P' line names a parent.
    ui::TNbxTreeNode* parent = nullptr;
    std::string line;
    while (client.ReceiveLn(line)) {
        if (line.empty()) break;
        if (line[0] == 'C') {
            const std::string rest = line.size() > 2 ? line.substr(2) : std::string();
            // Three separators must be present before anything is added. Semicolons inside quotes
            // do no harm to this count, as only the fourth field, the caption, is read with
            // quotes: G11;13;1;"A;B" gives the caption A;B.
            size_t third = std::string::npos, pos = 0;
            for (int i = 0; i < 3; ++i) {
                third = rest.find(';', pos);
                if (third == std::string::npos) return false;  // a line without its four fields
                pos = third + 1;
            }
            size_t cursor = 0;
            const std::string key = runtime::ExtractQuotedToken(rest, cursor, ';', 0);
            const std::string recText = runtime::ExtractQuotedToken(rest, cursor, ';', 0);
            const std::string kind = runtime::ExtractQuotedToken(rest, cursor, ';', 0);
            const std::string caption = runtime::ExtractQuotedToken(rest, cursor, ';', '"');
            // The whole text must be a number from 0 to 0x7FFFFFFF; "x" or "12a" gives 0, and the
            // node is added all the same.
            long long recNo = 0;
            const auto [p, ec] = std::from_chars(recText.data(), recText.data() + recText.size(), recNo);
            if (ec != std::errc() || p != recText.data() + recText.size() || recNo < 0 || recNo > 0x7FFFFFFF)
                recNo = 0;
            ui::TNbxTreeNode* node = tree.AddChild(parent, rtl::Cp1252ToUtf8(caption));
            node->SetInfo(rtl::Cp1252ToUtf8(key));
            // The number itself is stored in the pointer, which must never be dereferenced.
            // FillGroupTreeFromServer looks nodes up with the same cast.
            node->SetData(reinterpret_cast<void*>(static_cast<std::intptr_t>(recNo)));
            node->ImageIndex = GroupImageIndex(kind);
            node->SelectedIndex = node->ImageIndex;
        } else if (line[0] == 'P') {
            const std::string key = rtl::Cp1252ToUtf8(line.size() > 2 ? line.substr(2, 255) : std::string());
            // Searches forward from the current parent, itself included, so naming it again
            // changes nothing. A key that lies before it is not found; reading then ends, and the
            // nodes so far stand.
            ui::TNbxTreeNode* n = parent ? parent : tree.GetFirstNode();
            while (n && n->Info() != key)
                n = ui::TNbxTreeView::GetNext(n);
            if (!n) break;
            parent = n;
        } else {
            break;
        }
    }
    return !client.Refused();
}

}  // namespace

bool FillGroupTreeFromServer(ui::TNbxTreeView* tree, std::string_view filterXBase, int selectData) {
    if (!tree) return false;
    if (!OneLine(filterXBase)) {
        tree->Clear();
        return false;
    }
    QTreeWidget* widget = tree->Tree();
    // Repainting stays off while nodes come and go, and each way out, an exception included, must
    // turn it on again.
    widget->setUpdatesEnabled(false);
    bool result = false;
    try {
        TNbxTcpClient client;
        // Cleared before connecting, so that every failure leaves an empty tree. A refused reply
        // has its partial nodes removed below.
        tree->Clear();
        std::string dirId;
        if (client.ConnectToServer(runtime::deLager, dirId) && client.SendLn("MLJGRP_TREE") &&
            client.SendLn(rtl::Utf8ToCp1252(dirId)) && client.SendLn(rtl::Utf8ToCp1252(filterXBase))) {
            result = ReadTreeReply(client, *tree);
            if (!result) tree->Clear();
        }
        client.Disconnect();
    } catch (...) {
        widget->setUpdatesEnabled(true);
        throw;
    }
    widget->setUpdatesEnabled(true);
    // Only values above 0 select, since 0 is what a node without a usable record number carries.
    if (result && selectData > 0)
        tree->SetSelected(tree->NodeByData(reinterpret_cast<void*>(static_cast<std::intptr_t>(selectData))));
    return result;
}

}  // namespace tables

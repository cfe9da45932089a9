/*
 * Runs FTP calls through libcurl while the Qt event loop stays alive. The public methods forward
 * to a shared implementation object, whose calls follow one path: a guard marks the session busy,
 * a request describes the work, and one loop drives it to its end and turns failures into
 * exceptions with German messages. libcurl's callbacks only store replies, log lines and progress
 * and move data; the loop hands these to the caller afterwards. The multi handle lives across
 * calls and keeps the logged-in connection, so replacing that handle is how a connection is
 * dropped. Connecting must come before the calls that work on the server.
 */
#include "platform/ftp/FtpSession.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cerrno>
#include <exception>
#include <mutex>
#include <new>
#include <random>

#include "platform/rtl/Files.h"

namespace ftp {
namespace {

using Clock = std::chrono::steady_clock;
// Longest pause between two rounds of Qt events in Run, and so roughly the delay before a click on
// "abort" is noticed.
constexpr auto kPumpInterval = std::chrono::milliseconds(50);
// A listing is held in memory; a server that never stops sending is cut off here.
constexpr std::size_t kMaxListing = 64u << 20;

// May be called for each session; the flag makes the process-wide libcurl setup happen once, even
// when sessions are created on several threads.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Guards text that goes into an FTP command, where a line end would start a second command. The
// loop variable is unsigned so that UTF-8 bytes from 0x80 up, as in "ä", are not taken for
// negative values below 0x20.
bool HasControlChar(std::string_view s) {
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

// Text from the server made fit for a log line or a message: no line end, no control characters.
std::string Printable(std::string_view s) {
    // Only line ends at the back are removed; one in the middle becomes "?" below. So "550 No\r\n"
    // gives "550 No", and "a\nb" gives "a?b".
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    std::string out(s);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return out;
}

std::string Q(std::string_view s) {
    return "\"" + Printable(s) + "\"";
}

// For the libcurl options that take whole seconds. Rounds up, so 1500 ms gives 2, and never
// returns 0, which libcurl would read as "no limit" or "use the default".
long Seconds(std::chrono::milliseconds ms) {
    return std::max<long>(1, static_cast<long>((ms.count() + 999) / 1000));
}

// Only `s` is folded to upper case, so the prefix must be given in upper case: "pass x" matches
// "PASS ", but nothing in letters would match "pass ".
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Gives the three-digit code at the start of a reply line, or 0 when there is none, as in text
// lines inside a multi-line reply. Callers compare with 257 or test for 400 and above, so 0 never
// counts as either.
int ReplyCodeOf(std::string_view line) {
    if (line.size() < 3) return 0;
    int code = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        if (line[i] < '0' || line[i] > '9') return 0;
        code = code * 10 + (line[i] - '0');
    }
    return code;
}

// Owns a libcurl string list. libcurl does not copy the list given to CURLOPT_QUOTE, so the object
// has to outlive the transfer that uses it.
class SList {
  public:
    SList() = default;
    SList(const SList&) = delete;
    SList& operator=(const SList&) = delete;
    ~SList() { curl_slist_free_all(list_); }
    void Add(const std::string& s) {
        // On failure libcurl returns null and leaves the old list as it was; keeping the result in
        // `n` first means the destructor can still free it.
        curl_slist* n = curl_slist_append(list_, s.c_str());
        if (!n) throw std::bad_alloc();
        list_ = n;
    }
    curl_slist* Get() const { return list_; }

  private:
    curl_slist* list_ = nullptr;
};

EFtpError LocalWriteError(const std::string& path, int err) {
    return EFtpError(
        FtpErrorKind::LocalFile,
        "Die lokale Datei " + Q(path) + " kann nicht geschrieben werden: " + GermanSysError(err) + ".");
}

EFtpError LocalReadError(const std::string& path, int err) {
    return EFtpError(FtpErrorKind::LocalFile, "Die lokale Datei " + Q(path) +
                                                  " kann nicht gelesen werden: " + GermanSysError(err) + ".");
}

// The download target: data goes to a hidden file beside the target, which becomes the target
// only after it is complete and on disk. Until then the target is untouched; the hidden file is
// removed on every other way out.
class PartFile {
  public:
    explicit PartFile(std::string target) : target_(std::move(target)) {
        dir_ = rtl::ExtractFileDir(target_);
        if (dir_.empty()) dir_ = ".";
        std::random_device rd;
        std::mt19937_64 rng(rd());
        // O_EXCL makes sure an existing file is never taken over; a name that is already in use
        // leads to another random one. Any other error, such as a missing folder, would repeat on
        // each attempt and ends the loop at once.
        for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
            // The temporary file lies in the target's own folder so that the final rename stays
            // within one file system; a rename across file systems fails.
            tmp_ = dir_ + "/.ftp-" + std::to_string(rng() % 100000000000ull) + ".part";
            fd_ = ::open(tmp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ < 0 && errno != EEXIST) break;
        }
        if (fd_ < 0) throw LocalWriteError(target_, errno);
    }
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;
    ~PartFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!committed_) ::unlink(tmp_.c_str());
    }

    // write() may take fewer bytes than offered, so the loop goes on with the rest. An interrupted
    // call is repeated; any other error is handed back in `err`, because this runs inside libcurl
    // and must not throw.
    bool Write(const char* p, std::size_t n, int& err) {
        while (n > 0) {
            ssize_t w = ::write(fd_, p, n);
            if (w < 0) {
                if (errno == EINTR) continue;
                err = errno;
                return false;
            }
            p += w;
            n -= static_cast<std::size_t>(w);
        }
        return true;
    }

    // Call once, after all data has arrived. The order matters: the data is forced to disk before
    // the rename, so the target name never points to a file whose contents are not yet stored.
    void Commit() {
        int fd = fd_;
        // Cleared first, because the descriptor is closed here on both paths and the destructor
        // must not close it a second time.
        fd_ = -1;
        if (::fsync(fd) != 0) {
            int e = errno;
            ::close(fd);
            throw LocalWriteError(target_, e);
        }
        if (::close(fd) != 0) throw LocalWriteError(target_, errno);
        if (::rename(tmp_.c_str(), target_.c_str()) != 0) throw LocalWriteError(target_, errno);
        // Set only after the rename succeeded; on each earlier throw the destructor still removes
        // the temporary file.
        committed_ = true;
        rtl::SyncDirectory(dir_);
    }

  private:
    std::string target_;
    std::string dir_;
    std::string tmp_;
    int fd_ = -1;
    bool committed_ = false;
};

class InputFile {
  public:
    explicit InputFile(const std::string& path) : path_(path) {
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) throw LocalReadError(path, errno);
        struct stat st {};
        if (::fstat(fd_, &st) != 0) throw LocalReadError(path, errno);
        if (!S_ISREG(st.st_mode)) throw LocalReadError(path, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
        size_ = st.st_size;
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    // Size at the time of opening; Put announces it to libcurl as the length of the upload.
    long long Size() const { return size_; }
    // Returns the bytes read, 0 at the end of the file, or -1 with the reason in `err`. Fewer
    // bytes than asked for are normal; libcurl simply asks again.
    long Read(char* buf, std::size_t n, int& err) {
        for (;;) {
            ssize_t r = ::read(fd_, buf, n);
            if (r >= 0) return static_cast<long>(r);
            if (errno != EINTR) {
                err = errno;
                return -1;
            }
        }
    }

  private:
    std::string path_;
    int fd_ = -1;
    long long size_ = 0;
};

enum class Op { Connect, Command, List, Get, Put };

// Describes one run of the transfer loop. Its functions may capture local variables of the calling
// method by reference, because they are called only while Run works on this request.
struct Request {
    Op op = Op::Command;
    std::string path;  // absolute remote path for the URL; "" for none, ending with "/" for a listing
    std::vector<std::string> quote;
    bool machineListing = false;
    std::function<bool(const char*, std::size_t, int&)> sink;
    std::function<long(char*, std::size_t, int&)> source;
    long long uploadSize = -1;
    std::string name;   // remote name for messages
    std::string local;  // local path for messages
    // Builds the error of a command the server refused (code and reply text).
    std::function<EFtpError(int, const std::string&)> refused;
};

// The server's name of its directory from a 257 reply: "257 "/a ""b""" is current" -> /a "b".
bool ParsePwdReply(std::string_view line, std::string& dir) {
    if (ReplyCodeOf(line) != 257) return false;
    std::size_t q = line.find('"');
    // Some servers leave out the quotes: "257 /orders is current" then gives "/orders", the text
    // up to the next blank.
    if (q == std::string_view::npos) {
        std::string_view rest = line.substr(3);
        while (!rest.empty() && rest.front() == ' ')
            rest.remove_prefix(1);
        std::size_t end = rest.find(' ');
        dir = std::string(rest.substr(0, end));
        return !dir.empty();
    }
    std::string out;
    for (std::size_t i = q + 1; i < line.size(); ++i) {
        if (line[i] == '"') {
            // A doubled quote stands for one quote inside the name; the extra step of `i` skips
            // its second half. A single quote ends the name, and a line without a closing quote is
            // refused.
            if (i + 1 < line.size() && line[i + 1] == '"') {
                out += '"';
                ++i;
                continue;
            }
            dir = out;
            return !dir.empty();
        }
        out += line[i];
    }
    return false;
}

}  // namespace

// Holds all state of a session. It is kept by shared pointer, so a running call can outlast the
// FtpSession object when a callback or a Qt event destroys that object.
struct FtpSession::Impl {
    // Reset and filled anew for each request; the connection itself is not stored here but in
    // `multi`.
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    ConnectParams params;
    Timeouts timeouts;
    Callbacks cb;

    bool connected = false;
    // True from the start of a call to its end, also while callbacks and Qt events run, which is
    // when a second call could be attempted.
    bool busy = false;
    // Read by ProgressCb inside libcurl and by the loop in Run; whichever sees it first ends the
    // transfer.
    bool abortRequested = false;
    bool disconnectRequested = false;
    // Set when the owning session is destroyed during a call; from then on Notify is silent and
    // Run stops.
    bool abandoned = false;
    // Absolute path that relative names are joined to. It is kept on this side, since requests use
    // full paths and do not depend on the server's working directory.
    std::string currentDir = "/";

    // State of the running call, filled from inside libcurl and handed to the callbacks from
    // the layer's own loop, so no callback ever runs inside libcurl.
    const Request* req = nullptr;
    std::vector<std::string> replies;
    std::vector<std::string> pendingLog;
    long long progressDone = 0;
    long long progressTotal = 0;
    bool progressChanged = false;
    int localErrno = 0;
    bool listingTooLarge = false;
    char errbuf[CURL_ERROR_SIZE] = {};

    Impl() {
        GlobalInit();
        easy = curl_easy_init();
        multi = curl_multi_init();
        // The destructor does not run when a constructor throws, so whichever handle was created
        // has to be freed here.
        if (!easy || !multi) {
            if (easy) curl_easy_cleanup(easy);
            if (multi) curl_multi_cleanup(multi);
            throw std::bad_alloc();
        }
    }

    ~Impl() {
        curl_multi_cleanup(multi);
        curl_easy_cleanup(easy);
    }

    // --- callbacks to the caller ------------------------------------------------------------

    // Copies the function first: the caller may replace the callbacks, or end the session, from
    // inside its own callback.
    template <class F, class... A>
    void Notify(const F& f, A&&... args) {
        // Takes in the case of a destroyed session as well as a callback the caller never set.
        if (abandoned || !f) return;
        F copy = f;
        copy(std::forward<A>(args)...);
    }

    void Status(const std::string& text) {
        // Log lines gathered so far go out first, so the caller sees log and status in the order
        // in which things happened.
        FlushLog();
        Notify(cb.onStatus, text);
    }

    void Note(const std::string& text) {
        pendingLog.push_back("* " + Printable(text));
        FlushLog();
    }

    void FlushLog() {
        std::vector<std::string> lines;
        // The lines are taken out before the first callback runs. A callback that leads to another
        // flush then neither repeats lines nor changes the list being walked.
        lines.swap(pendingLog);
        for (const std::string& l : lines)
            Notify(cb.onLog, l);
    }

    void FlushCallbacks() {
        FlushLog();
        // Several progress reports from one round of libcurl are merged into one call with the
        // latest numbers. The flag is cleared before the callback, so a nested flush does not
        // report them again.
        if (progressChanged) {
            progressChanged = false;
            Notify(cb.onProgress, progressDone, progressTotal);
        }
    }

    // --- libcurl callbacks ----------------------------------------------------------------------

    std::string Masked(std::string line) const {
        if (StartsWithNoCase(line, "PASS ")) return "PASS ****";
        // Defence in depth: a server that echoes the password back never gets it into the log.
        const std::string& pw = params.password;
        if (pw.size() >= 4)
            for (std::size_t at = line.find(pw); at != std::string::npos; at = line.find(pw, at + 4))
                line.replace(at, pw.size(), "****");
        return line;
    }

    // libcurl may pass several lines, or part of one, in a single block. Each becomes its own log
    // entry with the prefix, and lines that are empty without their line end are left out.
    void LogData(const char* prefix, std::string_view data) {
        while (!data.empty()) {
            std::size_t nl = data.find('\n');
            std::string_view line = data.substr(0, nl);
            data = nl == std::string_view::npos ? std::string_view() : data.substr(nl + 1);
            if (Printable(line).empty()) continue;
            // Masking comes before the clean-up of control characters, so the password is looked
            // for in the text as it was sent.
            pendingLog.push_back(prefix + Printable(Masked(std::string(line))));
        }
    }

    static int DebugCb(CURL*, curl_infotype type, char* data, size_t size, void* user) {
        auto* self = static_cast<Impl*>(user);
        std::string_view text(data, size);
        switch (type) {
            case CURLINFO_TEXT:
                self->LogData("* ", text);
                break;
            case CURLINFO_HEADER_IN:
                self->LogData("< ", text);
                break;
            case CURLINFO_HEADER_OUT:
                self->LogData("> ", text);
                break;
            default:
                break;  // the data itself is not logged
        }
        return 0;
    }

    // libcurl hands over the lines of the control connection here. They stay in order in
    // `replies`, where LastRefusal and PwdCommand search them from the end.
    static size_t HeaderCb(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Impl*>(user);
        // Replies end up in error messages; they get the same masking as the log.
        self->replies.push_back(Printable(self->Masked(std::string(data, size * count))));
        return size * count;
    }

    static size_t WriteCb(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Impl*>(user);
        std::size_t n = size * count;
        try {  // nothing may be thrown through libcurl
            // Returning a number other than `n` makes libcurl end the transfer with
            // CURLE_WRITE_ERROR; the reason waits in localErrno or listingTooLarge. Without a sink
            // the data is dropped and counted as taken.
            if (self->req && self->req->sink && !self->req->sink(data, n, self->localErrno)) return 0;
        } catch (...) {
            self->localErrno = ENOMEM;
            return 0;
        }
        return n;
    }

    static size_t ReadCb(char* buf, size_t size, size_t count, void* user) {
        auto* self = static_cast<Impl*>(user);
        // Returning 0 tells libcurl that there is no more data to send.
        if (!self->req || !self->req->source) return 0;
        long r = -1;
        try {
            r = self->req->source(buf, size * count, self->localErrno);
        } catch (...) {
            self->localErrno = ENOMEM;
        }
        return r < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(r);
    }

    static int ProgressCb(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal,
                          curl_off_t ulNow) {
        auto* self = static_cast<Impl*>(user);
        long long done = self->req && self->req->op == Op::Put ? ulNow : dlNow;
        long long total = self->req && self->req->op == Op::Put ? ulTotal : dlTotal;
        // libcurl calls this often, also when nothing has moved; only a change is passed on to the
        // caller.
        if (done != self->progressDone || total != self->progressTotal) {
            self->progressDone = done;
            self->progressTotal = total;
            self->progressChanged = true;
        }
        // A value other than 0 makes libcurl stop with CURLE_ABORTED_BY_CALLBACK, which becomes an
        // error of kind Aborted. This ends a transfer even within a single curl_multi_perform.
        return self->abortRequested ? 1 : 0;
    }

    // --- requests -------------------------------------------------------------------------------

    std::string Url(const std::string& path) const {
        std::string url = "ftp://";
        // An IPv6 address contains colons and needs brackets, or its last group would be read as
        // the port.
        url += params.host.find(':') != std::string::npos ? "[" + params.host + "]" : params.host;
        url += ":" + std::to_string(params.port) + "/";
        if (path.empty()) return url;
        // "%2F" makes the path absolute; libcurl decodes it and, without its own CWD, sends it as
        // it stands.
        url += "%2F";
        // Starts behind the leading "/", which "%2F" already stands for. "/orders/a b.xml" becomes
        // "%2Forders/a%20b.xml". A path ending in "/" runs one more round with an empty segment,
        // so the URL keeps the final slash that makes libcurl list a directory.
        std::size_t pos = 1;
        while (pos <= path.size()) {
            std::size_t slash = path.find('/', pos);
            std::string seg = path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
            // Each segment is escaped by itself; escaping the whole path would turn the separators
            // into "%2F" too.
            char* esc = curl_easy_escape(easy, seg.c_str(), static_cast<int>(seg.size()));
            if (!esc) throw std::bad_alloc();
            url += esc;
            curl_free(esc);
            if (slash == std::string::npos) break;
            url += "/";
            pos = slash + 1;
        }
        return url;
    }

    // Sets up the easy handle from nothing for each request, so no option of the previous one,
    // such as an upload or a custom command, carries over. The reset leaves the cached connection
    // in the multi handle alone.
    void Apply(const Request& r, const SList& quote) {
        curl_easy_reset(easy);
        std::string url = Url(r.path);
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
#if LIBCURL_VERSION_NUM >= 0x075500
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp");
#else
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_FTP));
#endif
        curl_easy_setopt(easy, CURLOPT_USERNAME, params.user.c_str());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, params.password.c_str());
        // Without CWD commands the full path goes into each transfer command, so the directory the
        // connection happens to be in does not matter.
        curl_easy_setopt(easy, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
        // A null value selects passive mode. "-" selects active mode, with libcurl choosing the
        // local address to announce to the server.
        curl_easy_setopt(easy, CURLOPT_FTPPORT, params.passive ? nullptr : "-");
        curl_easy_setopt(easy, CURLOPT_FTP_USE_EPSV, 1L);
        curl_easy_setopt(easy, CURLOPT_FTP_USE_EPRT, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts.connect.count()));
        curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, Seconds(timeouts.response));
        curl_easy_setopt(easy, CURLOPT_ACCEPTTIMEOUT_MS, static_cast<long>(timeouts.response.count()));
        // Together with the next line: less than one byte per second over the stall time ends the
        // transfer as a timeout. A slow transfer that still moves is left alone.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, Seconds(timeouts.stall));
        // The session decides when the connection ends, not an idle limit of libcurl's.
        curl_easy_setopt(easy, CURLOPT_MAXAGE_CONN, 7L * 24 * 3600);
        curl_easy_setopt(easy, CURLOPT_TCP_KEEPALIVE, 1L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // libcurl keeps the pointer, not a copy, so the buffer is a member and lives as long as
        // the handle.
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errbuf);
        // The debug function is called only in verbose mode; without this line the log would stay
        // empty.
        curl_easy_setopt(easy, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(easy, CURLOPT_DEBUGFUNCTION, &Impl::DebugCb);
        curl_easy_setopt(easy, CURLOPT_DEBUGDATA, this);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Impl::HeaderCb);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::WriteCb);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_READFUNCTION, &Impl::ReadCb);
        curl_easy_setopt(easy, CURLOPT_READDATA, this);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Impl::ProgressCb);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
        // Turns the progress function on. It is off by default, and with it both the progress
        // display and the abort inside libcurl would be lost.
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        if (params.useTls) {
            // Demands TLS for the control and the data connection. A server that does not offer it
            // leads to CURLE_USE_SSL_FAILED instead of a login in plain text.
            curl_easy_setopt(easy, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
            curl_easy_setopt(easy, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
            curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
            // The value 2 makes libcurl check that the certificate was issued for the host name
            // that was asked for.
            curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
            if (!params.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, params.caFile.c_str());
        }
        if (quote.Get()) curl_easy_setopt(easy, CURLOPT_QUOTE, quote.Get());
        switch (r.op) {
            case Op::Connect:
            case Op::Command:
                // No data transfer: libcurl logs in if needed and sends the quoted commands, and
                // that is all.
                curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
                break;
            case Op::List:
                // Replaces the default LIST; the rest of the transfer is the same, and the parser
                // tells the formats apart by the lines themselves.
                if (r.machineListing) curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "MLSD");
                break;
            case Op::Get:
                break;
            case Op::Put:
                curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
                curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(r.uploadSize));
                break;
        }
    }

    // Runs one request on the multi handle, processing Qt events every 50 ms until it ends.
    void Run(const Request& r) {
        // Has to stay alive until the easy handle has left the multi handle below, as libcurl
        // works with this very list.
        SList quote;
        for (const std::string& q : r.quote)
            quote.Add(q);
        Apply(r, quote);
        req = &r;
        // Clears what the previous call left behind, so an error is never explained with an old
        // reply, errno value or message. After a successful run the replies stay, because
        // PwdCommand reads them.
        replies.clear();
        localErrno = 0;
        listingTooLarge = false;
        progressDone = progressTotal = 0;
        progressChanged = false;
        errbuf[0] = '\0';

        CURLcode result = CURLE_OK;
        bool aborted = false;
        std::exception_ptr callbackError;
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
            req = nullptr;
            throw EFtpError(FtpErrorKind::Protocol, "Die FTP-Übertragung konnte nicht gestartet werden.");
        }
        auto lastPump = Clock::now();
        try {
            for (;;) {
                int running = 0;
                CURLMcode mc = curl_multi_perform(multi, &running);
                // The caller's callbacks run here, outside libcurl. They may throw, ask for an
                // abort or destroy the session, and the checks after this line take account of
                // that.
                FlushCallbacks();
                if (mc != CURLM_OK) {
                    // Has no message of its own and ends as a Protocol error, which also replaces
                    // the multi handle.
                    result = CURLE_FAILED_INIT;
                    break;
                }
                // Tested before the abort flag, so a transfer that has finished counts as finished
                // even when an abort arrives in the same round.
                if (running == 0) {
                    int left = 0;
                    while (CURLMsg* m = curl_multi_info_read(multi, &left))
                        if (m->msg == CURLMSG_DONE && m->easy_handle == easy) result = m->data.result;
                    break;
                }
                if (abortRequested || abandoned) {
                    aborted = true;
                    break;
                }
                // Waits only for what is left of the interval: 20 ms after the last round of
                // events the limit is 30 ms. Network activity ends the wait earlier, and an
                // overdue round gives 0 instead of a negative time.
                auto wait = kPumpInterval - (Clock::now() - lastPump);
                int waitMs =
                    static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(wait).count());
                curl_multi_poll(multi, nullptr, 0, std::max(0, waitMs), nullptr);
                // Under heavy traffic poll returns at once, so the clock is checked here to keep
                // events from being handled after each small block. Handlers may call back into
                // this session; `busy` then refuses a second call.
                if (Clock::now() - lastPump >= kPumpInterval) {
                    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
                    lastPump = Clock::now();
                }
            }
        } catch (...) {
            // Held back until the handle has been taken out and the connection closed; the caller
            // then gets its own exception, not a translated one.
            callbackError = std::current_exception();
            aborted = true;
        }
        // Taking the handle out in the middle of a transfer makes libcurl close the connection.
        curl_multi_remove_handle(multi, easy);
        req = nullptr;
        FlushLog();
        if (callbackError) {
            LoseConnection("Übertragung abgebrochen, Verbindung getrennt.");
            std::rethrow_exception(callbackError);
        }
        if (aborted) result = CURLE_ABORTED_BY_CALLBACK;
        if (result != CURLE_OK) {
            // Translated before LoseConnection, since the host, the reply and the libcurl message
            // belong to this call and are needed for the text.
            EFtpError e = Translate(result, r);
            Note(e.Message());
            if (!KeepsConnection(e.Kind()))
                LoseConnection(e.Kind() == FtpErrorKind::Aborted
                                   ? "Übertragung abgebrochen, Verbindung getrennt."
                                   : "Verbindung unterbrochen.");
            throw e;
        }
    }

    // After these errors the session stays connected. The other kinds, such as Timeout, Aborted or
    // Protocol, leave the state of the control connection in doubt, so it is given up.
    static bool KeepsConnection(FtpErrorKind k) {
        return k == FtpErrorKind::NotFound || k == FtpErrorKind::Rejected || k == FtpErrorKind::LocalFile ||
               k == FtpErrorKind::InvalidArgument;
    }

    // The last refusal of the server (4xx or 5xx) among the replies of the running call.
    std::pair<int, std::string> LastRefusal() const {
        // Searched from the end, because an earlier refusal may have been harmless: when a server
        // rejects EPSV, libcurl goes on with PASV. Returns code 0 and an empty text when nothing
        // was refused.
        for (auto it = replies.rbegin(); it != replies.rend(); ++it) {
            int code = ReplyCodeOf(*it);
            if (code >= 400) return {code, *it};
        }
        return {0, ""};
    }

    std::string HostText() const {
        return params.host + ":" + std::to_string(params.port);
    }

    std::string Detail() const {
        if (errbuf[0]) return " (" + Printable(errbuf) + ")";
        return "";
    }

    // Turns libcurl's result into an error with a message for the user. The kind matters beyond
    // the text, as KeepsConnection decides by it whether the session survives.
    EFtpError Translate(CURLcode code, const Request& r) const {
        auto [replyCode, reply] = LastRefusal();
        std::string because = reply.empty() ? std::string() : " Antwort des Servers: " + reply;
        std::string what = r.name.empty() ? std::string() : " von " + Q(r.name);
        switch (code) {
            case CURLE_ABORTED_BY_CALLBACK:
                return EFtpError(FtpErrorKind::Aborted, "Die FTP-Übertragung wurde abgebrochen.");
            case CURLE_COULDNT_RESOLVE_HOST:
                return EFtpError(FtpErrorKind::HostNotFound,
                                 "Der FTP-Server " + Q(params.host) + " wurde nicht gefunden.");
            case CURLE_COULDNT_CONNECT: {
                long osErr = 0;
                curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &osErr);
                // Told apart because a refusal means that the machine answered but nothing accepts
                // connections on that port.
                if (osErr == ECONNREFUSED)
                    return EFtpError(FtpErrorKind::ConnectFailed,
                                     "Der FTP-Server " + HostText() + " hat die Verbindung abgelehnt.");
                return EFtpError(FtpErrorKind::ConnectFailed,
                                 "Der FTP-Server " + HostText() + " ist nicht erreichbar.");
            }
            case CURLE_LOGIN_DENIED:
                return EFtpError(
                    FtpErrorKind::LoginFailed,
                    "Die Anmeldung am FTP-Server ist fehlgeschlagen: Benutzername oder Passwort ist falsch." +
                        because,
                    replyCode);
            case CURLE_OPERATION_TIMEDOUT:
                if (r.op == Op::Connect)
                    return EFtpError(
                        FtpErrorKind::Timeout,
                        "Zeitüberschreitung beim Verbindungsaufbau zum FTP-Server " + HostText() + ".");
                return EFtpError(FtpErrorKind::Timeout,
                                 "Zeitüberschreitung: Der FTP-Server antwortet nicht mehr.");
            case CURLE_FTP_ACCEPT_TIMEOUT:
                return EFtpError(
                    FtpErrorKind::Timeout,
                    "Zeitüberschreitung: Der FTP-Server hat die Datenverbindung im aktiven Modus nicht "
                    "aufgebaut.");
            case CURLE_FTP_ACCEPT_FAILED:
            case CURLE_FTP_PORT_FAILED:
            case CURLE_FTP_WEIRD_PASV_REPLY:
            case CURLE_FTP_WEIRD_227_FORMAT:
            case CURLE_FTP_CANT_GET_HOST:
                return EFtpError(
                    FtpErrorKind::ConnectFailed,
                    std::string("Die Datenverbindung zum FTP-Server konnte nicht aufgebaut werden (") +
                        (params.passive ? "passiver" : "aktiver") + " Modus)." + because,
                    replyCode);
            case CURLE_PARTIAL_FILE:
            case CURLE_RECV_ERROR:
            case CURLE_SEND_ERROR:
            case CURLE_GOT_NOTHING:
            case CURLE_WEIRD_SERVER_REPLY:
                // For transfers the message says that the result is incomplete; for a login or a
                // plain command there is no such result.
                if (r.op == Op::Get || r.op == Op::Put || r.op == Op::List)
                    return EFtpError(FtpErrorKind::ConnectionLost,
                                     "Die Verbindung zum FTP-Server wurde während der Übertragung" + what +
                                         " unterbrochen; die Übertragung ist unvollständig.");
                return EFtpError(FtpErrorKind::ConnectionLost,
                                 "Die Verbindung zum FTP-Server wurde unterbrochen.");
            case CURLE_REMOTE_FILE_NOT_FOUND:
                // A download gets the fixed "not found" message below; other requests describe the
                // refusal in their own words.
                if (r.op != Op::Get && r.refused) return r.refused(replyCode, reply);
                return EFtpError(
                    FtpErrorKind::NotFound,
                    "Die Datei " + Q(r.name) + " wurde auf dem FTP-Server nicht gefunden." + because,
                    replyCode);
            case CURLE_QUOTE_ERROR:
            case CURLE_REMOTE_ACCESS_DENIED:
            case CURLE_UPLOAD_FAILED:
            case CURLE_REMOTE_DISK_FULL:
            case CURLE_FTP_COULDNT_RETR_FILE:
                // The method that built the request knows what was attempted; the general text is
                // used when it gave no function.
                if (r.refused) return r.refused(replyCode, reply);
                return EFtpError(FtpErrorKind::Rejected,
                                 "Der FTP-Server hat den Auftrag abgelehnt." + because, replyCode);
            case CURLE_WRITE_ERROR:
                // Has to come before the local error: an oversized listing also ends as a write
                // error, but no local file is involved.
                if (listingTooLarge)
                    return EFtpError(FtpErrorKind::Protocol,
                                     "Die Verzeichnisliste des FTP-Servers ist zu groß.");
                return LocalWriteError(r.local, localErrno ? localErrno : EIO);
            case CURLE_READ_ERROR:
                return LocalReadError(r.local, localErrno ? localErrno : EIO);
            case CURLE_USE_SSL_FAILED:
                return EFtpError(
                    FtpErrorKind::Tls,
                    "Der FTP-Server bietet keine verschlüsselte Verbindung (AUTH TLS) an." + because,
                    replyCode);
            case CURLE_PEER_FAILED_VERIFICATION:
            case CURLE_SSL_CACERT_BADFILE:
                return EFtpError(FtpErrorKind::Tls, "Das Zertifikat des FTP-Servers " + HostText() +
                                                        " ist nicht vertrauenswürdig" + Detail() + ".");
            case CURLE_SSL_CONNECT_ERROR:
            case CURLE_SSL_CERTPROBLEM:
            case CURLE_SSL_CIPHER:
                return EFtpError(
                    FtpErrorKind::Tls,
                    "Die verschlüsselte Verbindung zum FTP-Server konnte nicht aufgebaut werden" + Detail() +
                        ".");
            default:
                return EFtpError(
                    FtpErrorKind::Protocol,
                    "Fehler bei der FTP-Verbindung" +
                        (errbuf[0] ? Detail() : std::string(" (") + curl_easy_strerror(code) + ")") + "." +
                        because,
                    replyCode);
        }
    }

    // --- connection -----------------------------------------------------------------------------

    // Drops the cached connection; libcurl sends QUIT when it is still usable.
    void CloseConnection() {
        // The cached connections belong to the multi handle, and libcurl offers no call to drop
        // just one of them. The easy handle must not be attached at this point; Run takes it out
        // beforehand.
        curl_multi_cleanup(multi);
        multi = curl_multi_init();
        if (!multi) throw std::bad_alloc();
    }

    void LoseConnection(const std::string& status) {
        bool was = connected;
        // Changed before the callbacks, so a caller that asks for the state from inside them
        // already sees the connection as gone. When a login attempt fails, `was` is false and no
        // disconnect is reported.
        connected = false;
        CloseConnection();
        if (was) {
            Status(status);
            Notify(cb.onDisconnected);
        }
    }

    void DoDisconnect() {
        bool was = connected;
        if (was) Status("Verbindung wird getrennt ...");
        connected = false;
        CloseConnection();
        if (was) {
            Note("Getrennt.");
            Status("Getrennt.");
            Notify(cb.onDisconnected);
        }
    }

    // Marks the session busy for one call and undoes it on every way out; a Disconnect() asked
    // for during the call happens at its end.
    template <class F>
    auto Call(F&& f) {
        // Thrown before the guard below exists, so the refused call does not clear the flag of the
        // one still running.
        if (busy) throw EFtpError(FtpErrorKind::Busy, "Es läuft bereits eine FTP-Übertragung.");
        busy = true;
        // An abort meant for an earlier call must not stop this one.
        abortRequested = false;
        struct Done {
            Impl* self;
            ~Done() {
                self->busy = false;
                self->abortRequested = false;
                if (self->disconnectRequested) {
                    // Cleared first, so the request is carried out once. By now the call has left
                    // Run, and replacing the multi handle is possible.
                    self->disconnectRequested = false;
                    if (!self->abandoned) self->DoDisconnect();
                }
            }
        } done{this};
        return f();
    }

    void RequireConnected() const {
        if (!connected) throw EFtpError(FtpErrorKind::NotConnected, "Keine Verbindung zum FTP-Server.");
    }

    // Makes an absolute path: with "/orders" as current directory "a.xml" gives "/orders/a.xml",
    // and with "/" it gives "/a.xml" without a double slash. ".." is not resolved here but left to
    // the server.
    std::string RemotePath(const std::string& name) const {
        if (name.empty() || HasControlChar(name))
            throw EFtpError(FtpErrorKind::InvalidArgument,
                            "Ungültiger Name für den FTP-Server: " + Q(name) + ".");
        if (name.front() == '/') return name;
        return currentDir.ends_with('/') ? currentDir + name : currentDir + "/" + name;
    }

    static std::string DirUrlPath(const std::string& dir) {
        return dir.ends_with('/') ? dir : dir + "/";
    }

    // A command round trip without data connection; the server's refusal becomes `refused`.
    void Command(std::vector<std::string> commands,
                 std::function<EFtpError(int, const std::string&)> refused) {
        Request r;
        r.op = Op::Command;
        r.quote = std::move(commands);
        r.refused = std::move(refused);
        Run(r);
    }

    // Code 550 becomes NotFound, other codes Rejected; the connection is kept in both cases.
    // Without a reply the text simply ends with a full stop.
    static EFtpError Refusal(const std::string& frame, int code, const std::string& reply) {
        std::string text = frame + (reply.empty() ? std::string(".") : ": " + reply);
        return EFtpError(code == 550 ? FtpErrorKind::NotFound : FtpErrorKind::Rejected, text, code);
    }

    // --- the calls ------------------------------------------------------------------------------

    void Connect(ConnectParams p) {
        Call([&] {
            // The same parameters on a live session cost nothing. Any difference ends the old
            // connection first, with its notices, before the new values are checked.
            if (connected && p == params) return;
            if (connected) DoDisconnect();
            // The host goes into a URL, where these characters would change its meaning. A colon
            // is allowed for IPv6 addresses, which are given without brackets.
            bool hostOk = !p.host.empty() && !HasControlChar(p.host) &&
                          p.host.find_first_of(" /\\@?#[]") == std::string::npos;
            if (!hostOk)
                throw EFtpError(FtpErrorKind::InvalidArgument,
                                "Ungültiger Name des FTP-Servers: " + Q(p.host) + ".");
            if (p.port < 1 || p.port > 65535)
                throw EFtpError(FtpErrorKind::InvalidArgument,
                                "Ungültiger Port des FTP-Servers: " + std::to_string(p.port) + ".");
            // A line end in the login would end the command and start another one.
            if (HasControlChar(p.user) || HasControlChar(p.password))
                throw EFtpError(FtpErrorKind::InvalidArgument,
                                "Benutzername oder Passwort enthält unzulässige Steuerzeichen.");
            params = std::move(p);
            // Makes sure that the next request logs in anew with these parameters instead of
            // finding a cached connection.
            CloseConnection();
            Status("Verbindung zu " + HostText() + " wird aufgebaut ...");
            Request r;
            r.op = Op::Connect;
            Run(r);
            const char* entry = nullptr;
            curl_easy_getinfo(easy, CURLINFO_FTP_ENTRY_PATH, &entry);
            // libcurl asks for the directory during the login. The text belongs to the handle and
            // is copied before the next request resets it. An answer that is missing or not
            // absolute leads to "/".
            currentDir = entry && *entry == '/' ? std::string(entry) : std::string("/");
            // Reached only when the login succeeded, as Run throws otherwise.
            connected = true;
            Status("Verbunden.");
        });
    }

    std::string Pwd() {
        return Call([&] {
            RequireConnected();
            return PwdCommand({});
        });
    }

    // Runs `commands` followed by PWD and takes the server's answer as the current directory.
    std::string PwdCommand(std::vector<std::string> commands,
                           std::function<EFtpError(int, const std::string&)> refused = {}) {
        commands.push_back("PWD");
        Command(std::move(commands), std::move(refused));
        // Searched from the end, because libcurl sends a PWD of its own when it has to log in
        // again. That earlier 257 reply would name the login directory instead of the one just
        // chosen.
        for (auto it = replies.rbegin(); it != replies.rend(); ++it) {
            std::string dir;
            if (ParsePwdReply(*it, dir) && dir.front() == '/') {
                currentDir = dir;
                return dir;
            }
        }
        throw EFtpError(FtpErrorKind::Protocol, "Der FTP-Server nennt sein aktuelles Verzeichnis nicht.");
    }

    void ChangeDir(std::string dir) {
        Call([&] {
            RequireConnected();
            std::string target = RemotePath(dir);
            // CWD to an absolute path: the server's own idea of "." may differ after libcurl had to
            // open the connection again.
            PwdCommand({"CWD " + target}, [&](int code, const std::string& reply) {
                return Refusal("Das Verzeichnis " + Q(dir) + " kann auf dem FTP-Server nicht geöffnet werden",
                               code, reply);
            });
        });
    }

    void MakeDir(std::string dir) {
        Call([&] {
            RequireConnected();
            // Does not use Refusal: a 550 would become NotFound there, which makes no sense for a
            // directory that is about to be created.
            Command({"MKD " + RemotePath(dir)}, [&](int code, const std::string& reply) {
                return EFtpError(FtpErrorKind::Rejected,
                                 "Das Verzeichnis " + Q(dir) +
                                     " kann auf dem FTP-Server nicht angelegt werden" +
                                     (reply.empty() ? std::string(".") : ": " + reply),
                                 code);
            });
        });
    }

    void Delete(std::string name) {
        Call([&] {
            RequireConnected();
            Command({"DELE " + RemotePath(name)}, [&](int code, const std::string& reply) {
                return Refusal("Die Datei " + Q(name) + " kann auf dem FTP-Server nicht gelöscht werden",
                               code, reply);
            });
        });
    }

    void Rename(std::string from, std::string to) {
        Call([&] {
            RequireConnected();
            // The two commands belong together: the server remembers the name from RNFR for the
            // RNTO that follows. When RNFR is refused, RNTO is not sent.
            Command({"RNFR " + RemotePath(from), "RNTO " + RemotePath(to)},
                    [&](int code, const std::string& reply) {
                        return Refusal("Die Datei " + Q(from) + " kann auf dem FTP-Server nicht in " + Q(to) +
                                           " umbenannt werden",
                                       code, reply);
                    });
        });
    }

    // Ends a transfer call for the caller's status display, however it ended.
    struct TransferEnd {
        // Runs while the call is still marked busy and before a postponed disconnect, so the
        // caller learns of the end of the transfer first.
        Impl* self;
        ~TransferEnd() { self->Notify(self->cb.onTransferEnd); }
    };

    std::vector<DirEntry> List(bool machineListing) {
        return Call([&] {
            RequireConnected();
            std::string text;
            Request r;
            r.op = Op::List;
            // The final "/" makes libcurl treat the path as a directory and list it; without it,
            // it would try to download a file of that name.
            r.path = DirUrlPath(currentDir);
            r.machineListing = machineListing;
            r.sink = [&](const char* p, std::size_t n, int&) {
                // Tested before the block is added, so the text never grows beyond 64 MiB. The
                // flag tells Translate that the write error comes from this limit.
                if (text.size() + n > kMaxListing) {
                    listingTooLarge = true;
                    return false;
                }
                text.append(p, n);
                return true;
            };
            r.refused = [&](int code, const std::string& reply) {
                return Refusal("Das Verzeichnis " + Q(currentDir) + " kann nicht gelistet werden", code,
                               reply);
            };
            TransferEnd end{this};
            Run(r);
            std::vector<std::string> unreadable;
            // Parsed only after the complete text has arrived, since a block from the network may
            // end in the middle of a line.
            std::vector<DirEntry> entries = ParseListing(text, rtl::Now(), &unreadable);
            for (const std::string& line : unreadable)
                Note("Zeile der Verzeichnisliste übersprungen: " + line);
            return entries;
        });
    }

    void Get(std::string remoteName, std::string localPath) {
        Call([&] {
            RequireConnected();
            Request r;
            r.op = Op::Get;
            r.path = RemotePath(remoteName);
            r.name = remoteName;
            r.local = localPath;
            r.refused = [&](int code, const std::string& reply) {
                return Refusal("Die Datei " + Q(remoteName) + " kann nicht vom FTP-Server geladen werden",
                               code, reply);
            };
            TransferEnd end{this};
            // Created before the server is asked, so a folder that cannot be written to is
            // reported without any transfer. It is declared after `end` and thus cleaned up before
            // the caller hears of the end.
            PartFile part(localPath);
            r.sink = [&](const char* p, std::size_t n, int& err) { return part.Write(p, n, err); };
            Status("Empfange " + Q(remoteName) + " ...");
            Run(r);
            // Reached only after a complete transfer; when Run throws, the temporary file is
            // removed and an existing target stays as it was.
            part.Commit();
        });
    }

    void Put(std::string localPath, std::string remoteName) {
        Call([&] {
            RequireConnected();
            Request r;
            r.op = Op::Put;
            r.path = RemotePath(remoteName);
            r.name = remoteName;
            r.local = localPath;
            r.refused = [&](int code, const std::string& reply) {
                // As with MakeDir, the kind is Rejected for any code, because the remote file need
                // not exist before an upload.
                return EFtpError(FtpErrorKind::Rejected,
                                 "Die Datei " + Q(remoteName) +
                                     " kann nicht auf dem FTP-Server gespeichert werden" +
                                     (reply.empty() ? std::string(".") : ": " + reply),
                                 code);
            };
            TransferEnd end{this};
            InputFile in(localPath);
            r.uploadSize = in.Size();
            r.source = [&](char* buf, std::size_t n, int& err) { return in.Read(buf, n, err); };
            Status("Sende " + Q(remoteName) + " ...");
            Run(r);
        });
    }
};

FtpSession::FtpSession() : impl_(std::make_shared<Impl>()) {}

// An idle session closes its connection without any callback, through the destructor of the shared
// object.
FtpSession::~FtpSession() {
    if (impl_->busy) {
        // The running call holds its own reference; it ends as aborted and reports to no one.
        impl_->abandoned = true;
        impl_->abortRequested = true;
        impl_->cb = {};
    }
}

void FtpSession::SetCallbacks(Callbacks callbacks) {
    impl_->cb = std::move(callbacks);
}
// Read when a request is set up, so new values apply from the next request on and not to a running
// one.
void FtpSession::SetTimeouts(const Timeouts& timeouts) {
    impl_->timeouts = timeouts;
}

void FtpSession::Connect(const ConnectParams& params) {
    // This copy keeps the implementation alive until the call returns, even if a callback or Qt
    // event destroys this session meanwhile. For the same reason the inner methods take strings by
    // value, as the caller's own may be gone by then. The other calls below do the same.
    auto keep = impl_;
    keep->Connect(params);
}

void FtpSession::Disconnect() {
    // The running call is using the multi handle, so the connection cannot be closed here. The
    // call is aborted instead, and its guard disconnects at the end; this method returns before
    // that has happened.
    if (impl_->busy) {
        impl_->abortRequested = true;
        impl_->disconnectRequested = true;
        return;
    }
    impl_->DoDisconnect();
}

bool FtpSession::Connected() const {
    return impl_->connected;
}
bool FtpSession::Busy() const {
    return impl_->busy;
}
void FtpSession::Abort() {
    // Has no effect when no call is running. The call itself ends a little later, with an error of
    // kind Aborted and the loss of the connection.
    impl_->abortRequested = impl_->busy;
}
// The last directory known on this side; unlike Pwd it does not ask the server, and it keeps its
// value after a disconnect.
std::string FtpSession::CurrentDir() const {
    return impl_->currentDir;
}

std::string FtpSession::Pwd() {
    auto keep = impl_;
    return keep->Pwd();
}

void FtpSession::ChangeDir(const std::string& dir) {
    auto keep = impl_;
    keep->ChangeDir(dir);
}

void FtpSession::MakeDir(const std::string& dir) {
    auto keep = impl_;
    keep->MakeDir(dir);
}

std::vector<DirEntry> FtpSession::List(bool machineListing) {
    auto keep = impl_;
    return keep->List(machineListing);
}

void FtpSession::Get(const std::string& remoteName, const std::string& localPath) {
    auto keep = impl_;
    keep->Get(remoteName, localPath);
}

void FtpSession::Put(const std::string& localPath, const std::string& remoteName) {
    auto keep = impl_;
    keep->Put(localPath, remoteName);
}

void FtpSession::Delete(const std::string& remoteName) {
    auto keep = impl_;
    keep->Delete(remoteName);
}

void FtpSession::Rename(const std::string& from, const std::string& to) {
    auto keep = impl_;
    keep->Rename(from, to);
}

}  // namespace ftp

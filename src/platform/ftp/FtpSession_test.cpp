/*
 * Runs FtpSession against real FTP server processes and against a bare listening socket, and
 * checks error kinds, German texts, protocol lines and the files left on both sides. A global
 * environment owns the Qt application and starts the servers on first use; they are then shared,
 * so files put there by one test are still there for the next. The fixture gives each test a
 * session, an empty local folder and callbacks that record what the session reports. Tests prepare
 * and inspect the server's files directly under Root(), while the session reaches them only over
 * the protocol. Timer handlers run inside the blocking calls, which is how a call gets interrupted
 * or re-entered.
 */
#include "platform/ftp/FtpSession.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <memory>

#include "platform/ftp/FtpTestServer_testutil.h"
#include "platform/rtl/Files.h"

namespace ftp {
namespace {

using testing::FtpTestServer;
using namespace std::chrono_literals;

// One application object and, per server kind, one server for the whole test binary.
class FtpEnvironment : public ::testing::Environment {
  public:
    // QCoreApplication keeps references to argc and argv for its whole life, so both are static
    // rather than locals of this method. When another part of the binary has already created an
    // application, that one is used and app_ stays empty, so TearDown does not delete it.
    void SetUp() override {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "velcon_ftp_test";
            static char* argv[] = {name, nullptr};
            app_ = std::make_unique<QCoreApplication>(argc, argv);
        }
    }
    // The order matters: the servers go before the Qt application, and the TLS server goes before
    // the folder that holds its certificate. The servers are static, so without these resets they
    // would live on until static destruction, after the application is gone.
    void TearDown() override {
        plain_.reset();
        throttled_.reset();
        tls_.reset();
        certDir_.reset();
        app_.reset();
    }
    // Started by the first test that asks for it, so a filtered run starts just the servers it
    // needs. The instance stays until TearDown, and so do the files on it; a test that counts the
    // entries of a folder needs a folder no other test fills.
    static FtpTestServer& Plain() {
        if (!plain_) plain_ = std::make_unique<FtpTestServer>();
        return *plain_;
    }
    // 20 kB per second: a transfer of a few hundred kB runs long enough to be aborted.
    static FtpTestServer& Throttled() {
        if (!throttled_) {
            FtpTestServer::Options o;
            o.throttle = 20000;
            throttled_ = std::make_unique<FtpTestServer>(o);
        }
        return *throttled_;
    }

    // Explicit FTPS with a self-signed certificate for 127.0.0.1, made here.
    static FtpTestServer& Tls() {
        // certDir_ has to be set before anything else here, because TlsCaFile() dereferences it;
        // for the same reason a test must call Tls() before TlsCaFile(). If openssl fails, tls_
        // stays empty and the next call starts again with a fresh folder.
        if (!tls_) {
            certDir_ = std::make_unique<rtl::TempDir>("velcon-ftp-cert");
            QProcess openssl;
            // openssl writes its error messages to stderr; merging the channels puts them into the
            // readAll() text of the exception below.
            openssl.setProcessChannelMode(QProcess::MergedChannels);
            openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                                      "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                                      QString::fromStdString(certDir_->File("key.pem")), "-out",
                                      QString::fromStdString(TlsCaFile())});
            // waitForFinished() also returns false when the program could not be started, so a
            // machine without openssl ends here too and not later with an unreadable certificate.
            if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
                throw std::runtime_error("openssl: " + openssl.readAll().toStdString());
            // The server gets one PEM file with the certificate followed by its private key. The
            // stream is a temporary that is destroyed at the end of the statement, so the file is
            // flushed and closed before the server is started with it.
            std::ofstream(certDir_->File("server.pem"))
                << ReadText(TlsCaFile()) << ReadText(certDir_->File("key.pem"));
            FtpTestServer::Options o;
            o.tlsCertFile = certDir_->File("server.pem");
            tls_ = std::make_unique<FtpTestServer>(o);
        }
        return *tls_;
    }
    static std::string TlsCaFile() { return certDir_->File("cert.pem"); }

  private:
    static std::string ReadText(const std::string& path) {
        std::string s;
        rtl::ReadFileBytes(path, s);
        return s;
    }

    std::unique_ptr<QCoreApplication> app_;
    static inline std::unique_ptr<FtpTestServer> plain_;
    static inline std::unique_ptr<FtpTestServer> throttled_;
    static inline std::unique_ptr<FtpTestServer> tls_;
    static inline std::unique_ptr<rtl::TempDir> certDir_;
};

// Runs during static initialisation, so the environment is registered before the tests start.
// GoogleTest takes ownership of the object and deletes it; the variable exists only to make the
// call happen.
[[maybe_unused]] const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new FtpEnvironment);

// A failed read is recorded as a non-fatal failure and the test goes on with whatever is in the
// string, so a comparison after it usually fails as well.
std::string ReadAll(const std::string& path) {
    std::string s;
    EXPECT_TRUE(rtl::ReadFileBytes(path, s)) << path;
    return s;
}

// Every name in a folder, hidden ones included.
std::vector<std::string> FolderNames(const std::string& dir) {
    // directory_iterator gives no particular order, so the names are sorted to be comparable with
    // a literal list. It leaves out "." and "..", and an empty folder gives an empty vector.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Bytes that a text-mode transfer would change.
std::string BinaryContent(std::size_t size) {
    // 131 is odd, so 256 successive values of i produce every byte value once. The extra line ends
    // mix CR LF pairs with single LFs: i = 0 alone yields 00 0D 0A 0A. One round can add up to
    // four bytes, so the final resize cuts the overshoot. The result depends on the size alone,
    // which lets a test compare against a second call.
    std::string s;
    s.reserve(size);
    for (std::size_t i = 0; s.size() < size; ++i) {
        s += static_cast<char>(i * 131 % 256);
        if (i % 97 == 0) s += "\r\n";
        if (i % 89 == 0) s += '\n';
    }
    s.resize(size);
    return s;
}

// A TCP port on 127.0.0.1 that accepts connections (the kernel does) but never answers.
class SilentListener {
  public:
    // Port 0 is left in the address, so the kernel picks a free port and getsockname() reads it
    // back. The socket is non-blocking because AcceptAndDrop() runs from a timer on the thread
    // that also drives the session; a blocking accept would halt both. SOCK_CLOEXEC keeps started
    // programs from inheriting the socket and holding the port open.
    SilentListener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 8) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            throw std::runtime_error("no listening socket");
        port_ = ntohs(a.sin_port);
    }
    ~SilentListener() { Close(); }
    int Port() const { return port_; }
    // Takes a waiting connection and closes it at once: the peer sees the connection drop.
    bool AcceptAndDrop() {
        // With no connection waiting, accept() fails at once and the method returns false, so it
        // can be polled.
        int c = ::accept(fd_, nullptr, nullptr);
        if (c < 0) return false;
        ::close(c);
        return true;
    }
    // Resetting fd_ makes a second call harmless, so the destructor may run after an explicit
    // Close().
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

  private:
    int fd_ = -1;
    int port_ = 0;
};

// Used with ports where no FTP server answers, so the login data here is never sent. TLS and
// passive mode keep their defaults.
ConnectParams LocalParams(int port) {
    ConnectParams p;
    p.host = "127.0.0.1";
    p.port = port;
    p.user = "demo";
    p.password = "Geheim-4711";
    return p;
}

// Holds the session under test and everything its callbacks record. GoogleTest builds a new
// fixture for each test, so the counters and the local folder start empty, unlike the folders on
// the shared servers.
class FtpSessionTest : public ::testing::Test {
  protected:
    void SetUp() override { Watch(session); }

    // Also used for sessions a test creates itself; they then write into the same log and
    // counters, so such a test resets a counter before it relies on its value.
    void Watch(FtpSession& s) {
        Callbacks cb;
        cb.onLog = [this](const std::string& line) { log.push_back(line); };
        cb.onStatus = [this](const std::string& text) { statuses.push_back(text); };
        cb.onDisconnected = [this] { ++disconnects; };
        cb.onTransferEnd = [this] { ++transferEnds; };
        cb.onProgress = [this](long long done, long long) { lastProgress = done; };
        s.SetCallbacks(cb);
        // Five seconds in place of the defaults of 30 and 60, so a hanging call fails the test
        // soon. A slow transfer can still run longer than that, because stall only measures time
        // without any data.
        Timeouts t;
        t.connect = 5s;
        t.response = 5s;
        t.stall = 5s;
        s.SetTimeouts(t);
    }

    bool LogHas(const std::string& text) const {
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }

    // Runs `call`, which must fail, and hands back its error.
    template <class F>
    EFtpError Failure(F&& call) {
        // Only EFtpError is caught; any other exception reaches GoogleTest and fails the test.
        // When the call succeeds, the failure is recorded and a placeholder is returned, so the
        // caller's checks can still run. A caller may therefore ignore the result and still have
        // tested that the call fails.
        try {
            call();
        } catch (const EFtpError& e) {
            return e;
        }
        ADD_FAILURE() << "the call did not fail";
        return EFtpError(FtpErrorKind::Protocol, "");
    }

    FtpSession session;
    rtl::TempDir local{"velcon-ftp-local"};
    std::vector<std::string> log;
    std::vector<std::string> statuses;
    int disconnects = 0;
    int transferEnds = 0;
    long long lastProgress = 0;
};

TEST_F(FtpSessionTest, DirectoriesAndListingsOfTheServer) {
    FtpTestServer& server = FtpEnvironment::Plain();
    server.PutFile("orders/new.xml", "<a/>");
    server.PutFile("orders/old.xml", std::string(1234, 'x'));
    // A LIST line for an old file carries the year but no time of day, while MLSD carries both.
    // The check below compares only the date part, so one expectation serves both formats.
    ASSERT_TRUE(rtl::SetFileAge(server.Root() + "orders/old.xml", rtl::EncodeDateTime(2019, 3, 3, 12, 0, 0)));
    rtl::ForceDirectories(server.Root() + "orders/sub");

    session.Connect(server.Params());
    EXPECT_TRUE(session.Connected());
    EXPECT_EQ(session.CurrentDir(), "/");
    EXPECT_EQ(session.Pwd(), "/");
    session.MakeDir("incoming");
    EXPECT_TRUE(rtl::DirectoryExists(server.Root() + "incoming"));
    session.ChangeDir("orders");
    EXPECT_EQ(session.CurrentDir(), "/orders");
    EXPECT_EQ(session.Pwd(), "/orders");

    // The three entries also pin that neither form adds the folder itself or its parent to the
    // result.
    for (bool machine : {false, true}) {
        SCOPED_TRACE(machine ? "MLSD" : "LIST");
        std::vector<DirEntry> entries = session.List(machine);
        ASSERT_EQ(entries.size(), 3u);
        // The order of the server's listing is not part of the expectation, so the entries are
        // sorted before they are addressed by index.
        std::sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.name < b.name; });
        EXPECT_EQ(entries[0].name, "new.xml");
        EXPECT_EQ(entries[0].kind, EntryKind::File);
        EXPECT_EQ(entries[0].size, 4);
        EXPECT_EQ(entries[1].name, "old.xml");
        EXPECT_EQ(entries[1].size, 1234);
        EXPECT_NEAR(rtl::DateOf(entries[1].time), rtl::EncodeDate(2019, 3, 3), 1e-9);
        EXPECT_EQ(entries[2].name, "sub");
        EXPECT_EQ(entries[2].kind, EntryKind::Directory);
    }

    // The three ways to change the directory: a relative name, the parent, and an absolute path
    // that ignores the current directory.
    session.ChangeDir("sub");
    EXPECT_EQ(session.CurrentDir(), "/orders/sub");
    session.ChangeDir("..");
    EXPECT_EQ(session.CurrentDir(), "/orders");
    session.ChangeDir("/incoming");
    EXPECT_EQ(session.CurrentDir(), "/incoming");
    // An empty folder gives an empty vector, not an error.
    EXPECT_TRUE(session.List().empty());
}

TEST_F(FtpSessionTest, GetFetchesTheExactBytesOverTheOldLocalFile) {
    FtpTestServer& server = FtpEnvironment::Plain();
    const std::string content = BinaryContent(300000);
    server.PutFile("orders/ORDER.XML", content);
    std::ofstream(local.File("ORDER.XML")) << "an older download";

    session.Connect(server.Params());
    session.ChangeDir("orders");
    session.Get("ORDER.XML", local.File("ORDER.XML"));
    EXPECT_EQ(ReadAll(local.File("ORDER.XML")), content);
    session.Get("/orders/ORDER.XML", local.File("absolute.xml"));
    EXPECT_EQ(ReadAll(local.File("absolute.xml")), content);
    // Nothing but the two files: the temporary files are gone.
    EXPECT_EQ(FolderNames(local.Path()), (std::vector<std::string>{"ORDER.XML", "absolute.xml"}));
    // Connect and ChangeDir do not count as transfers, so two Get calls give exactly two
    // notifications. The last progress value equals the full 300000 bytes, so progress is also
    // reported for the final block.
    EXPECT_EQ(transferEnds, 2);
    EXPECT_EQ(lastProgress, static_cast<long long>(content.size()));
}

TEST_F(FtpSessionTest, PutRenameAndDelete) {
    FtpTestServer& server = FtpEnvironment::Plain();
    // The old content is longer than the nine bytes uploaded over it, so a store that overwrote
    // without truncating would leave a visible tail.
    server.PutFile("out/up.xml", "an older and longer file on the server");
    std::ofstream(local.File("up.xml")) << "<upload/>";
    const std::string big = BinaryContent(200000);
    std::ofstream(local.File("big.bin"), std::ios::binary) << big;

    session.Connect(server.Params());
    session.ChangeDir("out");
    session.Put(local.File("up.xml"), "up.xml");
    EXPECT_EQ(ReadAll(server.Root() + "out/up.xml"), "<upload/>");  // replaced, not appended
    // The space must reach the server as part of one name in STOR, and again in DELE below, where
    // the name is given as an absolute path.
    session.Put(local.File("big.bin"), "mit Leerzeichen.bin");
    EXPECT_EQ(ReadAll(server.Root() + "out/mit Leerzeichen.bin"), big);

    session.Rename("up.xml", "done.xml");
    EXPECT_FALSE(rtl::FileExists(server.Root() + "out/up.xml"));
    EXPECT_EQ(ReadAll(server.Root() + "out/done.xml"), "<upload/>");
    session.Delete("done.xml");
    session.Delete("/out/mit Leerzeichen.bin");
    EXPECT_EQ(FolderNames(server.Root() + "out"), std::vector<std::string>{});
    EXPECT_TRUE(rtl::FileExists(local.File("up.xml")));
}

TEST_F(FtpSessionTest, RefusalsGiveGermanTextsAndKeepTheSessionUsable) {
    FtpTestServer& server = FtpEnvironment::Plain();
    server.PutFile("a.xml", "a");
    server.PutFile("b.xml", "b");
    rtl::ForceDirectories(server.Root() + "orders");
    session.Connect(server.Params());

    // `text` only has to occur somewhere in the message, so what the server adds after its 550
    // code is left open.
    struct Case {
        const char* what;
        std::function<void()> call;
        FtpErrorKind kind;
        const char* text;
    };
    // All calls share one session and run in this order from "/". The last name carries a line end
    // followed by a second command; it is refused as an argument, and the checks after the loop
    // show that a.xml and b.xml both still exist.
    const Case cases[] = {
        {"get missing", [&] { session.Get("missing.xml", local.File("missing.xml")); },
         FtpErrorKind::NotFound, "Die Datei \"missing.xml\" wurde auf dem FTP-Server nicht gefunden."},
        {"delete missing", [&] { session.Delete("missing.xml"); }, FtpErrorKind::NotFound,
         "Die Datei \"missing.xml\" kann auf dem FTP-Server nicht gelöscht werden: 550"},
        {"rename missing", [&] { session.Rename("missing.xml", "x.xml"); }, FtpErrorKind::NotFound,
         "Die Datei \"missing.xml\" kann auf dem FTP-Server nicht in \"x.xml\" umbenannt werden: 550"},
        {"cwd missing", [&] { session.ChangeDir("nowhere"); }, FtpErrorKind::NotFound,
         "Das Verzeichnis \"nowhere\" kann auf dem FTP-Server nicht geöffnet werden: 550"},
        {"mkdir existing", [&] { session.MakeDir("orders"); }, FtpErrorKind::Rejected,
         "Das Verzeichnis \"orders\" kann auf dem FTP-Server nicht angelegt werden: 550"},
        {"put missing local file", [&] { session.Put(local.File("nope.xml"), "nope.xml"); },
         FtpErrorKind::LocalFile, "kann nicht gelesen werden: Datei oder Verzeichnis nicht gefunden."},
        {"get into a missing folder", [&] { session.Get("a.xml", local.File("no/such/a.xml")); },
         FtpErrorKind::LocalFile, "kann nicht geschrieben werden: Datei oder Verzeichnis nicht gefunden."},
        {"a line end inside a name", [&] { session.Delete("a.xml\r\nDELE b.xml"); },
         FtpErrorKind::InvalidArgument, "Ungültiger Name für den FTP-Server"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EFtpError e = Failure(c.call);
        EXPECT_EQ(e.Kind(), c.kind) << e.Message();
        EXPECT_NE(e.Message().find(c.text), std::string::npos) << e.Message();
        EXPECT_TRUE(session.Connected());
        // Asks the server again instead of using the stored directory. The right answer shows that
        // the control connection is still in step and that no reply of the refused command is left
        // over.
        EXPECT_EQ(session.Pwd(), "/");
    }
    // The failed downloads leave neither an empty target nor a temporary file.
    EXPECT_EQ(FolderNames(local.Path()), std::vector<std::string>{});
    EXPECT_TRUE(rtl::FileExists(server.Root() + "a.xml"));
    EXPECT_TRUE(rtl::FileExists(server.Root() + "b.xml"));

    // The current directory removed on the server meanwhile.
    rtl::ForceDirectories(server.Root() + "gone");
    // The folder is removed directly on disk while the session still has it as its current
    // directory, so the refusal comes only with the next command. List() has no name argument, and
    // the message therefore names the absolute path.
    session.ChangeDir("gone");
    std::filesystem::remove(server.Root() + "gone");
    EFtpError e = Failure([&] { session.List(); });
    EXPECT_EQ(e.Kind(), FtpErrorKind::NotFound) << e.Message();
    EXPECT_NE(e.Message().find("Das Verzeichnis \"/gone\" kann nicht gelistet werden: 550"),
              std::string::npos)
        << e.Message();
    EXPECT_TRUE(session.Connected());
    EXPECT_EQ(disconnects, 0);
}

// A file size limit for this process (the server runs in its own): writes beyond it fail as on a
// full disk.
class FileSizeLimit {
  public:
    // By default SIGXFSZ ends the process; with the signal ignored, a write past the limit fails
    // with EFBIG instead. Only the soft limit is lowered, because an unprivileged process could
    // not raise the hard limit again.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit l = old_;
        l.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &l);
    }
    // The limit is lifted before the old handler returns. The other way round, a write in between
    // could still hit the limit and end the process.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

  private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST_F(FtpSessionTest, LocalWriteFailureKeepsTheOldFileAndLeavesNoPartialOne) {
    FtpTestServer& server = FtpEnvironment::Plain();
    // A folder of its own: the binary's other tests leave files in theirs on the shared server.
    server.PutFile("localfail/big.xml", BinaryContent(300000));
    server.PutFile("localfail/small.xml", "<small/>");
    std::ofstream(local.File("big.xml")) << "previous download";
    session.Connect(server.Params());
    session.ChangeDir("localfail");

    // Declared outside the block so the error outlives the limit; the value given here is
    // overwritten. The limit must end before the checks and the later download. Since child
    // processes inherit it, the server has to be running before it is set, which the call to
    // Plain() at the top ensures.
    EFtpError e(FtpErrorKind::Protocol, "");
    {
        // 100000 bytes against a file of 300000: the download starts normally and fails partway,
        // when the temporary file already holds data.
        FileSizeLimit limit(100000);
        e = Failure([&] { session.Get("big.xml", local.File("big.xml")); });
    }
    EXPECT_EQ(e.Kind(), FtpErrorKind::LocalFile) << e.Message();
    EXPECT_EQ(e.Message(), "Die lokale Datei \"" + local.File("big.xml") +
                               "\" kann nicht geschrieben werden: Datei zu groß.");
    EXPECT_EQ(ReadAll(local.File("big.xml")), "previous download");
    EXPECT_EQ(FolderNames(local.Path()), std::vector<std::string>{"big.xml"});

    // libcurl gave up the broken transfer's connection; the session goes on in its directory.
    EXPECT_TRUE(session.Connected());
    // The name is relative, so this download and the listing after it also prove that the session
    // still works in /localfail: two entries are what was put there.
    session.Get("small.xml", local.File("small.xml"));
    EXPECT_EQ(ReadAll(local.File("small.xml")), "<small/>");
    EXPECT_EQ(session.List().size(), 2u);
}

// Adds a bool parameter to the fixture, true for passive mode, so the same test body runs once per
// mode.
class FtpModeTest : public FtpSessionTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FtpModeTest, ListGetAndPut) {
    const bool passive = GetParam();
    FtpTestServer& server = FtpEnvironment::Plain();
    const std::string content = BinaryContent(70000);
    // Both modes run against the same server; a folder for each keeps the listing at exactly one
    // entry.
    const std::string dir = passive ? "passive" : "active";
    server.PutFile(dir + "/in.xml", content);
    std::ofstream(local.File("out.xml")) << "<out/>";

    session.Connect(server.Params(passive));
    session.ChangeDir(dir);
    std::vector<DirEntry> entries = session.List();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "in.xml");
    session.Get("in.xml", local.File("in.xml"));
    EXPECT_EQ(ReadAll(local.File("in.xml")), content);
    session.Put(local.File("out.xml"), "out.xml");
    EXPECT_EQ(ReadAll(server.Root() + dir + "/out.xml"), "<out/>");

    // Comparing with `passive` checks both directions: the command must appear in its own mode and
    // must be absent in the other. For active mode either command counts, since libcurl tries EPRT
    // first and can fall back to PORT.
    EXPECT_EQ(LogHas("> EPSV"), passive);
    EXPECT_EQ(LogHas("> EPRT") || LogHas("> PORT"), !passive);
}

INSTANTIATE_TEST_SUITE_P(Modes, FtpModeTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Passive" : "Active"; });

TEST_F(FtpSessionTest, DownloadThatBreaksOffLeavesNoCompleteLookingFile) {
    FtpTestServer& server = FtpEnvironment::Plain();
    // The server sends half of "cut-" files and ends the transfer as if complete; of "drop-"
    // files it sends half and then drops the whole session.
    for (const char* name : {"cut-order.xml", "drop-order.xml"}) {
        SCOPED_TRACE(name);
        server.PutFile(name, BinaryContent(200000));
        server.PutFile("ok.xml", "<ok/>");
        std::ofstream(local.File(name)) << "previous download";
        // The Disconnect() at the end of the previous round raised the counter too, so it starts
        // again at zero.
        disconnects = 0;

        session.Connect(server.Params());
        // For the "cut-" file the server reports success after 100000 of 200000 bytes, so its
        // reply alone would not reveal the loss. Both cases must give the same error and close the
        // session.
        EFtpError e = Failure([&] { session.Get(name, local.File(name)); });
        EXPECT_EQ(e.Kind(), FtpErrorKind::ConnectionLost) << e.Message();
        EXPECT_NE(e.Message().find("unterbrochen"), std::string::npos) << e.Message();
        EXPECT_EQ(ReadAll(local.File(name)), "previous download");
        EXPECT_EQ(FolderNames(local.Path()), std::vector<std::string>{name});
        EXPECT_TRUE(rtl::FileExists(server.Root() + name));
        EXPECT_FALSE(session.Connected());
        EXPECT_EQ(disconnects, 1);

        session.Connect(server.Params());
        session.Get("ok.xml", local.File("ok.xml"));
        EXPECT_EQ(ReadAll(local.File("ok.xml")), "<ok/>");
        // Both files are removed so that the next round's folder check finds only its own name.
        std::filesystem::remove(local.File("ok.xml"));
        std::filesystem::remove(local.File(name));
        session.Disconnect();
    }
}

TEST_F(FtpSessionTest, WrongPasswordIsRefusedWithoutThePasswordInTheLog) {
    FtpTestServer& server = FtpEnvironment::Plain();
    ConnectParams p = server.Params();
    p.password = "Falsch-0815";
    EFtpError e = Failure([&] { session.Connect(p); });
    EXPECT_EQ(e.Kind(), FtpErrorKind::LoginFailed);
    EXPECT_NE(e.Message().find(
                  "Die Anmeldung am FTP-Server ist fehlgeschlagen: Benutzername oder Passwort ist falsch."),
              std::string::npos)
        << e.Message();
    EXPECT_EQ(e.Message().find("Falsch-0815"), std::string::npos);
    EXPECT_FALSE(session.Connected());
    EXPECT_TRUE(LogHas("> USER demo"));
    EXPECT_TRUE(LogHas("> PASS ****"));
    EXPECT_FALSE(LogHas("Falsch-0815"));
    EXPECT_FALSE(LogHas(server.Password()));
    // After a refused login the session does not connect by itself; the next command fails without
    // reaching a server.
    EXPECT_EQ(Failure([&] { session.List(); }).Kind(), FtpErrorKind::NotConnected);
}

TEST_F(FtpSessionTest, ConnectFailures) {
    // A port nobody listens on.
    int closedPort = 0;
    {
        // Binding and closing at once yields a port number that was free a moment ago, so the
        // connect attempt is refused and does not run into a timeout.
        SilentListener l;
        closedPort = l.Port();
    }
    EFtpError refused = Failure([&] { session.Connect(LocalParams(closedPort)); });
    EXPECT_EQ(refused.Kind(), FtpErrorKind::ConnectFailed);
    EXPECT_EQ(refused.Message(),
              "Der FTP-Server 127.0.0.1:" + std::to_string(closedPort) + " hat die Verbindung abgelehnt.");

    // A server that takes the connection and drops it before its greeting.
    SilentListener dropper;
    QTimer timer;
    // This works only because Connect() processes Qt events while it waits: the timer polls every
    // 5 ms until the connection is there, then drops it.
    QObject::connect(&timer, &QTimer::timeout, [&] { dropper.AcceptAndDrop(); });
    timer.start(5);
    EFtpError dropped = Failure([&] { session.Connect(LocalParams(dropper.Port())); });
    timer.stop();
    EXPECT_EQ(dropped.Kind(), FtpErrorKind::ConnectionLost) << dropped.Message();
    EXPECT_EQ(dropped.Message(), "Die Verbindung zum FTP-Server wurde unterbrochen.");

    EXPECT_FALSE(session.Connected());
    // onDisconnected reports the end of an established session, so attempts that never got that
    // far do not trigger it.
    EXPECT_EQ(disconnects, 0);
}

TEST_F(FtpSessionTest, BlockingCallKeepsEventsFlowingAndRefusesReentry) {
    SilentListener silent;
    // Replaces the fixture's values as a whole. The server never sends a greeting, so these two
    // seconds are how long Connect() waits.
    Timeouts t;
    t.connect = 2s;
    t.response = 2s;
    session.SetTimeouts(t);

    int ticks = 0;
    std::optional<EFtpError> reentry;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // Only the first tick tries the second call; the later ones just count. The exception is
        // caught inside the handler because it must not travel through Qt's event loop, and it is
        // kept for the checks after Connect() has returned.
        if (++ticks == 1) {
            try {
                session.Pwd();
            } catch (const EFtpError& e) {
                reentry = e;
            }
        }
    });
    timer.start(10);
    EFtpError e = Failure([&] { session.Connect(LocalParams(silent.Port())); });
    timer.stop();

    EXPECT_EQ(e.Kind(), FtpErrorKind::Timeout) << e.Message();
    EXPECT_EQ(e.Message(), "Zeitüberschreitung beim Verbindungsaufbau zum FTP-Server 127.0.0.1:" +
                               std::to_string(silent.Port()) + ".");
    // Two seconds of waiting with events processed every 50 ms.
    EXPECT_GE(ticks, 10);
    // ASSERT stops the test here, as the next line dereferences the optional.
    ASSERT_TRUE(reentry.has_value());
    EXPECT_EQ(reentry->Kind(), FtpErrorKind::Busy);
    EXPECT_FALSE(session.Busy());
}

TEST_F(FtpSessionTest, DownloadEndedFromAnEventHandlerLeavesNoFile) {
    FtpTestServer& server = FtpEnvironment::Throttled();
    server.PutFile("slow.bin", BinaryContent(400000));  // 20 s at the server's rate
    server.PutFile("small.xml", "<s/>");

    enum class How { Abort, Disconnect, DestroySession };
    for (How how : {How::Abort, How::Disconnect, How::DestroySession}) {
        SCOPED_TRACE(static_cast<int>(how));
        // Each round has its own session because one of them is destroyed during its call. Watch()
        // connects it to the fixture's counters, hence the reset below.
        auto own = std::make_unique<FtpSession>();
        Watch(*own);
        disconnects = 0;
        own->Connect(server.Params());
        // Fires while Get() is processing events. After 300 ms about 6000 of the 400000 bytes have
        // arrived, so the transfer is certain to be in progress.
        QTimer::singleShot(300, [&] {
            switch (how) {
                case How::Abort:
                    own->Abort();
                    break;
                case How::Disconnect:
                    own->Disconnect();
                    break;
                case How::DestroySession:
                    own.reset();
                    break;
            }
        });
        // The raw pointer is copied before the call, because the handler may empty `own` while
        // Get() is still on the stack. Even then the call must return with the Aborted error, as
        // the running call keeps the session's inner state alive.
        EFtpError e = Failure([&, s = own.get()] { s->Get("slow.bin", local.File("slow.bin")); });
        EXPECT_EQ(e.Kind(), FtpErrorKind::Aborted) << e.Message();
        EXPECT_EQ(e.Message(), "Die FTP-Übertragung wurde abgebrochen.");
        EXPECT_EQ(FolderNames(local.Path()), std::vector<std::string>{});
        // No session is left to question in this round; the other two must show that it is closed
        // and can be reused.
        if (how == How::DestroySession) {
            EXPECT_EQ(own, nullptr);
            continue;
        }
        // Abort() during a transfer ends the connection as Disconnect() does, with one
        // notification in either case.
        EXPECT_FALSE(own->Connected());
        EXPECT_FALSE(own->Busy());
        EXPECT_EQ(disconnects, 1);
        // The session is usable again after a new connect.
        own->Connect(server.Params());
        own->Get("small.xml", local.File("small.xml"));
        EXPECT_EQ(ReadAll(local.File("small.xml")), "<s/>");
        std::filesystem::remove(local.File("small.xml"));
    }
}

TEST_F(FtpSessionTest, HostileAndOldNamesFromAServerListing) {
    FtpTestServer& server = FtpEnvironment::Plain();
    // Served as they stand in place of the folder's real listing.
    server.PutFile("hostile/.listing",
                   "total 6\n"
                   "-rw-r--r--   1 shop shop  10 Mar  3  2019 ../evil.xml\n"
                   "-rw-r--r--   1 shop shop  10 Mar  3  2019 a/b.xml\n"
                   "-rw-r--r--   1 shop shop  10 Jan  5 12:34 -rf.xml\n"
                   "-rw-r--r--   1 shop shop  10 Jan  5 12:34 ok.xml\n"
                   "-rw-r--r--   1 shop shop  10 Nov 11  2021 old.xml\n"
                   "this is not a listing line\n"
                   "drwxr-xr-x   2 shop shop 4096 Jan  5 12:34 ..\n");
    // In MLSD the name begins after the first space, so the semicolon in "semi;colon.xml" belongs
    // to the name although it separates the facts before it. The entry of type cdir stands for the
    // folder itself and must not appear in the result.
    server.PutFile("hostile/.mlsd",
                   "type=cdir;modify=20190303121500; /hostile\n"
                   "type=file;size=3;modify=20190303121500; ../evil.xml\n"
                   "type=file;size=3;modify=20190303121500; semi;colon.xml\n");

    session.Connect(server.Params());
    session.ChangeDir("hostile");
    std::vector<std::string> names;
    std::vector<std::string> safe;
    for (const DirEntry& e : session.List()) {
        names.push_back(e.name);
        // List() hands names over as the server sent them, so a caller has to filter before using
        // one as a local file name. Here the two names with a slash and the one with a leading
        // dash drop out; ".." is already excluded as a directory.
        if (e.kind == EntryKind::File && IsSafeLocalName(e.name)) safe.push_back(e.name);
        if (e.name == "old.xml") {
            EXPECT_EQ(rtl::YearOf(e.time), 2021);
        }
    }
    // Six names come from eight lines: the "total" line and the unreadable one give no entry. The
    // order is that of the server.
    EXPECT_EQ(names,
              (std::vector<std::string>{"../evil.xml", "a/b.xml", "-rf.xml", "ok.xml", "old.xml", ".."}));
    EXPECT_EQ(safe, (std::vector<std::string>{"ok.xml", "old.xml"}));
    EXPECT_TRUE(LogHas("* Zeile der Verzeichnisliste übersprungen: this is not a listing line"));

    names.clear();
    for (const DirEntry& e : session.List(true))
        names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"../evil.xml", "semi;colon.xml"}));
}

TEST_F(FtpSessionTest, ProtocolLogOfAWholeSessionHoldsNoPassword) {
    FtpTestServer& server = FtpEnvironment::Plain();
    server.PutFile("orders/1.xml", "<order/>");
    std::ofstream(local.File("stock.xml")) << "<stock/>";

    session.Connect(server.Params());
    session.Pwd();
    session.MakeDir("upload");
    session.ChangeDir("orders");
    session.List();
    session.List(true);
    session.Get("1.xml", local.File("1.xml"));
    session.Delete("1.xml");
    // The file was deleted just before, so this call provides the 550 reply expected in the log
    // below.
    Failure([&] { session.Get("1.xml", local.File("again.xml")); });
    session.ChangeDir("/upload");
    session.Put(local.File("stock.xml"), "stock.tmp");
    session.Rename("stock.tmp", "stock.xml");
    session.Disconnect();

    // The calls above use relative names, yet the expected commands carry absolute paths:
    // "stock.tmp" after ChangeDir("/upload") becomes /upload/stock.tmp.
    for (const char* expected :
         {"> USER demo", "> PASS ****", "< 230", "> PWD", "> MKD /upload", "> CWD /orders", "> LIST /orders",
          "> MLSD /orders", "> RETR /orders/1.xml", "> DELE /orders/1.xml", "< 550",
          "> STOR /upload/stock.tmp", "> RNFR /upload/stock.tmp", "> RNTO /upload/stock.xml", "* Getrennt."})
        EXPECT_TRUE(LogHas(expected)) << expected;
    EXPECT_FALSE(LogHas(server.Password()));
    // Each line starts with one of the three direction marks; the size check comes first so that
    // line[0] is never read from an empty string.
    for (const std::string& line : log)
        EXPECT_TRUE(line.size() >= 2 && std::string("><*").find(line[0]) != std::string::npos) << line;

    EXPECT_NE(std::find(statuses.begin(), statuses.end(), "Verbunden."), statuses.end());
    EXPECT_EQ(statuses.back(), "Getrennt.");
    EXPECT_EQ(disconnects, 1);
    EXPECT_FALSE(session.Connected());
    EXPECT_EQ(Failure([&] { session.Pwd(); }).Kind(), FtpErrorKind::NotConnected);
}

TEST_F(FtpSessionTest, ExplicitTlsWithCertificateCheck) {
    FtpTestServer& server = FtpEnvironment::Tls();
    const std::string content = BinaryContent(100000);
    server.PutFile("secure/in.bin", content);
    std::ofstream(local.File("out.xml")) << "<out/>";

    ConnectParams p = server.Params();
    // The certificate is self-signed, so it serves as its own root: given as caFile, it lets the
    // check succeed.
    p.caFile = FtpEnvironment::TlsCaFile();
    session.Connect(p);
    session.ChangeDir("secure");
    ASSERT_EQ(session.List().size(), 1u);
    session.Get("in.bin", local.File("in.bin"));
    EXPECT_EQ(ReadAll(local.File("in.bin")), content);
    session.Put(local.File("out.xml"), "out.xml");
    EXPECT_EQ(ReadAll(server.Root() + "secure/out.xml"), "<out/>");
    session.Disconnect();
    EXPECT_TRUE(LogHas("> AUTH TLS"));
    EXPECT_TRUE(LogHas("> PROT P"));  // the data connections too
    EXPECT_TRUE(LogHas("> PASS ****"));
    EXPECT_FALSE(LogHas(server.Password()));

    // The certificate is not signed by anyone the client trusts.
    p.caFile.clear();
    // With an empty caFile the system's roots apply, and the same server is now refused. The
    // expected text stops at the opening bracket, so the detail after it is left open.
    EFtpError untrusted = Failure([&] { session.Connect(p); });
    EXPECT_EQ(untrusted.Kind(), FtpErrorKind::Tls);
    EXPECT_NE(untrusted.Message().find("Das Zertifikat des FTP-Servers 127.0.0.1:" +
                                       std::to_string(server.Port()) + " ist nicht vertrauenswürdig ("),
              std::string::npos)
        << untrusted.Message();
    EXPECT_FALSE(session.Connected());

    // A server without TLS is not used in the clear when TLS is asked for.
    log.clear();
    ConnectParams plain = FtpEnvironment::Plain().Params();
    plain.useTls = true;
    EFtpError noTls = Failure([&] { session.Connect(plain); });
    EXPECT_EQ(noTls.Kind(), FtpErrorKind::Tls);
    EXPECT_NE(noTls.Message().find("Der FTP-Server bietet keine verschlüsselte Verbindung (AUTH TLS) an."),
              std::string::npos)
        << noTls.Message();
    // The log was cleared before this attempt, so a USER line could only come from it. Its absence
    // shows that the session gives up before sending any login data unencrypted.
    EXPECT_FALSE(LogHas("> USER"));
    EXPECT_FALSE(session.Connected());
}

}  // namespace
}  // namespace ftp

// The folder upload without windows, against a real FTP server on 127.0.0.1: what reaches
// the server, what the user would be shown, the log, the attempts and cancelling.
#include "designer/ftp/FolderUpload.h"
#include "tests/designer/ftp/FtpTestServer.h"
#include "tests/designer/ftp/UploadTesting.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace TEVComponentDesignerAfx;
using tevtest::FtpTestServer;
using tevtest::PatternBytes;
using tevtest::ReadFileBytes;
using tevtest::TempDir;
using tevtest::UploadRequestFor;
using tevtest::WriteFileBytes;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Records what a user would see, waits in real time, and cancels when told to.
class RecordingDisplay : public IUploadDisplay {
public:
    void OnConnecting(const std::string& host, int attempt, int attempts) override {
        connecting.push_back(host + " " + std::to_string(attempt) + "/" + std::to_string(attempts));
    }
    void OnRetryWait(const std::string& error, int secondsLeft) override {
        retryWaits.push_back(secondsLeft);
        retryError = error;
    }
    void OnUploadStart() override { ++uploadStarts; }
    void OnFileStart(const CUploadFile& file) override {
        started.push_back(file.name);
        sizes[file.name] = file.size;
    }
    void OnFileProgress(const CUploadFile& file, std::int32_t bytesSent) override {
        EXPECT_GE(bytesSent, lastBytes[file.name]) << file.name;
        lastBytes[file.name] = bytesSent;
    }
    void OnFinished() override { ++finished; }
    void ShowError(const std::string& text) override {
        EXPECT_FALSE(text.empty());
        errors.push_back(text);
    }
    void Wait(int timeoutMs, const std::function<bool()>& done) override {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!done() && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    bool IsCancelled() const override {
        if (!cancelled && cancelWhen && cancelWhen(*this))
            cancelled = true;
        return cancelled;
    }

    std::vector<std::string> connecting;
    std::vector<int> retryWaits;
    std::string retryError;
    int uploadStarts = 0;
    int finished = 0;
    std::vector<std::string> started;
    std::map<std::string, std::int32_t> sizes;
    std::map<std::string, std::int32_t> lastBytes;
    std::vector<std::string> errors;
    std::function<bool(const RecordingDisplay&)> cancelWhen;
    mutable bool cancelled = false;
};

// A port on 127.0.0.1 where nothing listens.
int ClosedPort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
}

// A publish folder as the designer writes it.
struct PublishFolder : tevtest::PublishFolder {
    PublishFolder()
        : tevtest::PublishFolder({
              {"index.html", "<html><body><div id=\"calendar\"></div></body></html>\n"},
              {"MyCalendar.xml", PatternBytes(70000, 'x')},
              {"swfobject.js", PatternBytes(9000, 's')},
              {"empty.txt", ""},
          }) {}
    std::string Path() const { return dir.path(); }
};

class FolderUploadTest : public ::testing::Test {
protected:
    std::string LogPath() const { return m_logDir / "ftpLog.txt"; }
    bool LogExists() const { return fs::exists(LogPath()); }

    TempDir m_logDir;
};

} // namespace

TEST(FolderUploadHost, AnFtpAddressGivesItsHostAndAnythingElseIsTheHost) {
    const std::pair<const char*, const char*> cases[] = {
        {"ftp.example.com", "ftp.example.com"},
        {"  ftp.example.com \t", "ftp.example.com"},
        {"ftp://ftp.example.com", "ftp.example.com"},
        {"FTP://ftp.example.com/www/site", "ftp.example.com"},
        {"ftp://bob:secret@ftp.example.com:2121/www", "ftp.example.com"},
        {"ftp://[::1]:2121/", "::1"},
        {"ftp://127.0.0.1?x", "127.0.0.1"},
        {"ftp:/", "ftp:/"},
        {"", ""},
    };
    for (const auto& [server, host] : cases)
        EXPECT_EQ(CFolderUpload::HostOf(server), host) << server;
}

TEST(FolderUploadDone, SaysHowManyFilesWentWhere) {
    struct Case {
        int files;
        const char* server;
        int port;
        const char* path;
        const char* text;
    };
    const Case cases[] = {
        {5, "ftp.example.com", 21, "calendar", "5 files uploaded to ftp.example.com/calendar"},
        {5, "ftp://ftp.example.com/x", 21, "/calendar",
         "5 files uploaded to ftp.example.com/calendar"},
        {1, "ftp.example.com", 2121, "", "1 file uploaded to ftp.example.com:2121"},
        {0, "ftp.example.com", 21, "www",
         "No files uploaded to ftp.example.com/www: the publish folder is empty"},
        {12, "host%d", 21, "50%s", "12 files uploaded to host%d/50%s"},
    };
    for (const Case& c : cases) {
        CUploadRequest request;
        request.server = c.server;
        request.port = c.port;
        request.remotePath = c.path;
        EXPECT_EQ(CFolderUpload::DoneText(c.files, request), c.text);
    }
}

TEST(FolderUploadFiles, RegularFilesOnlyWithTheirSizes) {
    PublishFolder folder;
    fs::create_symlink(folder.dir / "index.html", folder.dir / "link.html");
    fs::create_directory_symlink(folder.dir / "assets", folder.dir / "assets-link");
    fs::create_symlink(folder.dir / "gone", folder.dir / "dangling");
    ASSERT_EQ(mkfifo((folder.dir / "pipe").c_str(), 0600), 0);

    std::map<std::string, std::int32_t> listed;
    for (const CUploadFile& file : CFolderUpload::ListFiles(folder.Path())) {
        EXPECT_EQ(file.path, folder.dir / file.name);
        listed[file.name] = file.size;
    }
    const std::map<std::string, std::int32_t> expected{
        {"index.html", 52}, {"MyCalendar.xml", 70000}, {"swfobject.js", 9000},
        {"empty.txt", 0},   {"link.html", 52},
    };
    EXPECT_EQ(listed, expected);
    // Without a trailing slash the same; a missing or unnamed folder has nothing.
    std::string noSlash = folder.Path();
    noSlash.pop_back();
    EXPECT_EQ(CFolderUpload::ListFiles(noSlash).size(), expected.size());
    EXPECT_TRUE(CFolderUpload::ListFiles(folder.dir / "missing").empty());
    EXPECT_TRUE(CFolderUpload::ListFiles("").empty());
}

TEST_F(FolderUploadTest, EveryFileArrivesInPassiveAndActiveModeAndSubfoldersStayBehind) {
    struct Case {
        bool passive;
        bool address; // the server given as an ftp:// address
        const char* path;
        const char* landing; // where the files land below the served folder
    };
    for (const Case& c : {Case{true, false, "/www", "www/"}, Case{false, true, "www", "www/"},
                          Case{true, true, "", ""}}) {
        SCOPED_TRACE(testing::Message()
                     << (c.passive ? "passive" : "active") << ", path \"" << c.path << "\"");
        FtpTestServer server;
        ASSERT_TRUE(server.IsRunning()) << server.StartError();
        ASSERT_TRUE(fs::create_directory(server.PathOf("www")));
        PublishFolder folder;
        CUploadRequest request = UploadRequestFor(server, folder.Path());
        request.passive = c.passive;
        if (c.address)
            request.server = "ftp://" + server.Host() + "/ignored";
        request.remotePath = c.path;
        request.logErrors = true;
        RecordingDisplay display;

        CFolderUpload upload(request);
        EXPECT_EQ(upload.Run(display, LogPath()), UploadResult::Completed);
        EXPECT_EQ(upload.FilesSent(), static_cast<int>(folder.files.size()));
        for (const auto& [name, bytes] : folder.files) {
            EXPECT_EQ(ReadFileBytes(server.PathOf(c.landing + name)), bytes) << name;
            EXPECT_EQ(display.lastBytes[name], static_cast<std::int32_t>(bytes.size())) << name;
        }
        EXPECT_TRUE(fs::exists(server.PathOf(c.landing + std::string("empty.txt"))));
        EXPECT_FALSE(fs::exists(server.PathOf(c.landing + std::string("assets"))));
        EXPECT_EQ(display.started.size(), folder.files.size());
        EXPECT_EQ(display.connecting, std::vector<std::string>{"127.0.0.1 1/1"});
        EXPECT_EQ(display.uploadStarts, 1);
        EXPECT_EQ(display.finished, 1);
        EXPECT_TRUE(display.errors.empty());
        EXPECT_FALSE(LogExists());
    }
}

TEST_F(FolderUploadTest, RefusalsAreShownAndLoggedOnlyWhenAsked) {
    FtpTestServer server;
    ASSERT_TRUE(server.IsRunning()) << server.StartError();
    PublishFolder folder;
    struct Case {
        const char* what;
        std::string password;
        std::string remotePath;
        const char* shown; // in the message and the log
    };
    const Case cases[] = {
        {"wrong password", "not-the-password", "", "530"},
        {"folder the server refuses", server.Password(), "/no/such/folder", "550"},
    };
    for (const Case& c : cases) {
        for (bool log : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (log ? ", logged" : ", not logged"));
            fs::remove(LogPath());
            CUploadRequest request = UploadRequestFor(server, folder.Path());
            request.password = c.password;
            request.remotePath = c.remotePath;
            request.logErrors = log;
            RecordingDisplay display;
            EXPECT_EQ(CFolderUpload(request).Run(display, LogPath()), UploadResult::Failed);
            ASSERT_EQ(display.errors.size(), 1u);
            EXPECT_TRUE(Contains(display.errors[0], c.shown)) << display.errors[0];
            // The progress display is gone before the message comes, and no file went.
            EXPECT_EQ(display.finished, 1);
            EXPECT_EQ(display.uploadStarts, 0);
            EXPECT_EQ(LogExists(), log);
            if (log) {
                EXPECT_TRUE(Contains(ReadFileBytes(LogPath()), display.errors[0]));
            }
        }
    }
    EXPECT_TRUE(fs::is_empty(server.Home()));
}

TEST_F(FolderUploadTest, AFileTheServerRefusesIsReportedTheOthersStillGoAndTheResultIsFailed) {
    FtpTestServer server;
    ASSERT_TRUE(server.IsRunning()) << server.StartError();
    // A remote folder where a file should land makes the server refuse to store it.
    ASSERT_TRUE(fs::create_directory(server.PathOf("MyCalendar.xml")));
    PublishFolder folder;
    CUploadRequest request = UploadRequestFor(server, folder.Path());
    request.logErrors = true;
    RecordingDisplay display;
    CFolderUpload upload(request);
    EXPECT_EQ(upload.Run(display, LogPath()), UploadResult::Failed);
    EXPECT_EQ(upload.FilesSent(), 3) << "the files that did arrive";
    ASSERT_EQ(display.errors.size(), 1u);
    EXPECT_TRUE(Contains(display.errors[0], "MyCalendar.xml")) << display.errors[0];
    EXPECT_TRUE(Contains(ReadFileBytes(LogPath()), "MyCalendar.xml"));
    EXPECT_EQ(ReadFileBytes(server.PathOf("index.html")), folder.files["index.html"]);
    EXPECT_EQ(ReadFileBytes(server.PathOf("swfobject.js")), folder.files["swfobject.js"]);
    EXPECT_TRUE(fs::exists(server.PathOf("empty.txt")));
}

TEST_F(FolderUploadTest, AttemptsFollowTheProfileWithTheDelayBetweenThem) {
    TempDir folder;
    struct Case {
        int retries;
        int delay;
        int attempts;
    };
    for (const Case& c : {Case{3, 1, 3}, Case{0, 5, 1}, Case{-4, 5, 1}, Case{2, 0, 2}}) {
        SCOPED_TRACE("retries " + std::to_string(c.retries));
        CUploadRequest request;
        request.server = "127.0.0.1";
        request.port = ClosedPort();
        request.localFolder = folder.path();
        request.retries = c.retries;
        request.retryDelay = c.delay;
        request.logErrors = true;
        fs::remove(LogPath());
        RecordingDisplay display;
        const auto start = Clock::now();
        EXPECT_EQ(CFolderUpload(request).Run(display, LogPath()), UploadResult::Failed);
        const double seconds = SecondsSince(start);
        EXPECT_EQ(static_cast<int>(display.connecting.size()), c.attempts);
        EXPECT_EQ(display.connecting.back(),
                  "127.0.0.1 " + std::to_string(c.attempts) + "/" + std::to_string(c.attempts));
        const double waited = (c.attempts - 1) * c.delay;
        EXPECT_GE(seconds, waited - 0.05);
        EXPECT_LT(seconds, waited + 5);
        if (c.attempts > 1 && c.delay > 0) {
            EXPECT_EQ(display.retryWaits.front(), c.delay);
            EXPECT_FALSE(display.retryError.empty());
        }
        // One message and one log entry for the whole run, not one per attempt.
        ASSERT_EQ(display.errors.size(), 1u);
        EXPECT_TRUE(Contains(display.errors[0], "port " + std::to_string(request.port)));
        EXPECT_EQ(display.uploadStarts, 0);
        EXPECT_TRUE(LogExists());
    }
}

TEST_F(FolderUploadTest, CancellingTheWaitBetweenAttemptsEndsAtOnceWithoutAMessage) {
    CUploadRequest request;
    request.server = "127.0.0.1";
    request.port = ClosedPort();
    request.retries = 5;
    request.retryDelay = 60;
    request.logErrors = true;
    RecordingDisplay display;
    display.cancelWhen = [](const RecordingDisplay& d) { return !d.retryWaits.empty(); };
    const auto start = Clock::now();
    EXPECT_EQ(CFolderUpload(request).Run(display, LogPath()), UploadResult::Cancelled);
    EXPECT_LT(SecondsSince(start), 5);
    EXPECT_EQ(display.connecting.size(), 1u);
    EXPECT_TRUE(display.errors.empty());
    EXPECT_FALSE(LogExists());
}

TEST_F(FolderUploadTest, CancellingAServerThatNeverAnswersEndsTheLoginBeforeTheUploadReturns) {
    // Takes connections but never greets.
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);

    CUploadRequest request;
    request.server = "127.0.0.1";
    request.port = ntohs(address.sin_port);
    RecordingDisplay display;
    const auto start = Clock::now();
    display.cancelWhen = [start](const RecordingDisplay&) { return SecondsSince(start) > 0.3; };
    EXPECT_EQ(CFolderUpload(request).Run(display, LogPath()), UploadResult::Cancelled);
    EXPECT_LT(SecondsSince(start), 3);
    EXPECT_TRUE(display.errors.empty());
    EXPECT_EQ(display.finished, 1);
    // The thread that waited for the greeting was joined and its connection closed: the
    // server reads the end of it at once.
    const int server = accept(listener, nullptr, nullptr);
    ASSERT_GE(server, 0);
    pollfd readable{server, POLLIN, 0};
    ASSERT_EQ(poll(&readable, 1, 1000), 1) << "the abandoned login still holds its connection";
    char byte = 0;
    EXPECT_EQ(recv(server, &byte, 1, 0), 0);
    close(server);
    close(listener);
}

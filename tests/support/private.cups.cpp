/*
 * Runs a cupsd of its own out of a temporary folder. Both start() and startSaving() go through
 * prepare(), which checks the preconditions and makes the folders, and launch(), which writes the
 * configuration, starts the process and waits until its port accepts. start() adds its queue with
 * lpadmin afterwards, while startSaving() hands its queue to launch() as a printers file, with a
 * shell script as the device. That script leaves its files in out/, where jobBytes() and
 * jobOptions() read them. A step that fails stores its reason and returns false.
 */
#include "support/private.cups.h"

#include "support/waits.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <functional>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace testing {
namespace {

QString tool(const QString &name)
{
    // With folders given, findExecutable searches only those, so the result does not depend on
    // PATH, which often lacks the sbin folders.
    return QStandardPaths::findExecutable(name, {u"/usr/sbin"_s, u"/usr/bin"_s, u"/sbin"_s});
}

bool write(const QString &path, const QString &text, QFile::Permissions permissions = {})
{
    QFile file(path);
    // An empty text counts as a failure, since write() then returns 0.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) <= 0)
        return false;
    file.close();
    return permissions ? file.setPermissions(permissions) : true;
}

quint16 freePort()
{
    QTcpServer probe;
    // Port 0 has the system pick a free port. The probe lets go of it on return, so that cupsd can
    // listen there.
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// The benchmarks use this class too, without the fixture: the same ceiling, the same loop.
bool poll(const std::function<bool()> &test)
{
    QDeadlineTimer deadline(kWaitCeilingMs);
    // The test runs before the deadline is looked at, so it is tried at least once. Events are
    // handled between tries, which lets QProcess notice that its process has ended.
    while (!test()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return true;
}

// The saving queue's device: keeps the job's bytes and its copies and options beside them.
const char *saveBackend = R"(#!/bin/sh
[ $# -eq 0 ] && { echo 'direct save "Unknown" "Save"'; exit 0; }
dir="${DEVICE_URI#save:}"
if [ -n "$6" ]; then cat "$6"; else cat; fi > "$dir/job-$1.tmp"
printf 'copies=%s %s\n' "$4" "$5" > "$dir/job-$1.options"
chmod 644 "$dir/job-$1.tmp" "$dir/job-$1.options"
mv "$dir/job-$1.tmp" "$dir/job-$1.pdf"
)";

// Mode 0755: the owner may write, everyone may read and enter or run.
const auto kOpen = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
    | QFile::ReadOther | QFile::ExeOther;

} // namespace

PrivateCups::~PrivateCups()
{
    if (m_cupsd.state() != QProcess::NotRunning) {
        m_cupsd.terminate();
        // cupsd gets five seconds to end by itself before it is killed. This comes before the
        // members are destroyed, because its files lie in the folder that m_dir removes.
        if (!m_cupsd.waitForFinished(5000))
            m_cupsd.kill();
        m_cupsd.waitForFinished(2000);
    }
    // Removes the variable outright; a value it held before the launch is not put back.
    qunsetenv("CUPS_SERVER");
}

bool PrivateCups::fail(const QString &reason)
{
    m_reason = reason;
    return false;
}

QString PrivateCups::server() const
{
    return u"127.0.0.1:"_s + QString::number(m_port);
}

QString PrivateCups::log() const
{
    if (!m_dir)
        return {};
    QFile file(m_dir->filePath(u"log/error_log"_s));
    // Only the last 4000 bytes, which hold the newest messages.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll().right(4000)) : QString();
}

bool PrivateCups::prepare()
{
    if (tool(u"cupsd"_s).isEmpty())
        return fail(u"cupsd is missing (Debian package cups)"_s);
    if (geteuid() != 0)
        return fail(u"the private cupsd needs root"_s);
    m_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + u"/vorl-cups-XXXXXX"_s);
    if (!m_dir->isValid())
        return fail(u"no temporary folder"_s);
    const QString root = m_dir->path();
    for (const QString &sub : {u"spool"_s, u"cache"_s, u"state"_s, u"log"_s, u"tmp"_s, u"ppd"_s})
        QDir(root).mkpath(sub);
    // The scheduler runs filters and devices as another user: they must reach the folder.
    QFile::setPermissions(root, kOpen);
    return true;
}

bool PrivateCups::launch(const QString &serverBin, const QString &printers)
{
    const QString root = m_dir->path();
    m_port = freePort();
    // Access is open to all without authentication, so lpadmin can add a queue with no password
    // prompt. Listening on the loopback address keeps that to this machine.
    const QString conf = u"Listen 127.0.0.1:"_s + QString::number(m_port) + u"\n"
        "Browsing No\nDefaultAuthType None\nDefaultEncryption Never\nLogLevel info\nWebInterface No\n"
        "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
        "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
        "<Policy default>\n  JobPrivateAccess all\n  JobPrivateValues none\n"
        "  <Limit All>\n    Order allow,deny\n    Allow all\n  </Limit>\n</Policy>\n"_s;
    const QString files = u"ServerRoot "_s + root + u"\nRequestRoot "_s + root + u"/spool\nCacheDir "_s + root
        + u"/cache\nStateDir "_s + root + u"/state\nTempDir "_s + root + u"/tmp\nErrorLog "_s + root
        + u"/log/error_log\nAccessLog "_s + root + u"/log/access_log\nPageLog "_s + root
        + u"/log/page_log\nServerBin "_s + serverBin + u"\nDataDir /usr/share/cups\nFileDevice No\nSandboxing Relaxed\n"_s;
    // printers.conf is written only when a queue is given, and before the start, because cupsd
    // reads its queues when it starts.
    if (!write(root + u"/cupsd.conf"_s, conf) || !write(root + u"/cups-files.conf"_s, files)
        || (!printers.isEmpty() && !write(root + u"/printers.conf"_s, printers)))
        return fail(u"cannot write the cupsd configuration"_s);

    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    m_cupsd.start(tool(u"cupsd"_s), {u"-f"_s, u"-c"_s, root + u"/cupsd.conf"_s, u"-s"_s, root + u"/cups-files.conf"_s});
    if (!m_cupsd.waitForStarted(kWaitCeilingMs))
        return fail(u"cupsd did not start: "_s + m_cupsd.errorString());
    // A cupsd that has already ended also stops the poll, rather than using up the whole ceiling.
    // That is why the state is looked at again below before the launch counts as done.
    const bool listening = poll([this] {
        if (m_cupsd.state() == QProcess::NotRunning)
            return true;
        QTcpSocket probe;
        probe.connectToHost(u"127.0.0.1"_s, m_port);
        return probe.waitForConnected(200);
    });
    if (!listening || m_cupsd.state() == QProcess::NotRunning)
        return fail(u"cupsd did not listen: "_s + QString::fromLocal8Bit(m_cupsd.readAll()) + log());
    // Set only once the port accepts. An lpadmin started after this inherits it and so reaches
    // this scheduler and not the system's.
    qputenv("CUPS_SERVER", server().toUtf8());
    return true;
}

bool PrivateCups::start(const QString &queue, quint16 capturePort)
{
    const QString lpadmin = tool(u"lpadmin"_s);
    if (lpadmin.isEmpty() || !QFile::exists(u"/usr/lib/cups/backend/socket"_s))
        return fail(u"lpadmin or the socket backend is missing (Debian package cups)"_s);
    if (!prepare() || !launch(u"/usr/lib/cups"_s, {}))
        return false;
    QProcess admin;
    admin.setProcessChannelMode(QProcess::MergedChannels);
    // After -p, the option -E enables the queue and makes it accept jobs; placed before, it would
    // ask for encryption. With abort-job, a job whose device fails is dropped and does not stop
    // the queue.
    admin.start(lpadmin, {u"-p"_s, queue, u"-E"_s, u"-v"_s, u"socket://127.0.0.1:"_s + QString::number(capturePort),
                             u"-m"_s, u"raw"_s, u"-o"_s, u"printer-error-policy=abort-job"_s});
    if (!admin.waitForFinished(kWaitCeilingMs) || admin.exitCode() != 0)
        return fail(u"lpadmin failed: "_s + QString::fromLocal8Bit(admin.readAll()));
    return true;
}

bool PrivateCups::startSaving(const QString &queue)
{
    if (!prepare())
        return false;
    // The installed filters and helpers, and the saving device beside the installed ones.
    const QString root = m_dir->path();
    for (const QString &sub : {u"bin"_s, u"bin/backend"_s, u"out"_s})
        QDir(root).mkpath(sub);
    QFile::setPermissions(root + u"/bin"_s, kOpen);
    QFile::setPermissions(root + u"/bin/backend"_s, kOpen);
    // The device creates its files here as another user, so this folder is writable by everyone.
    QFile::setPermissions(root + u"/out"_s, kOpen | QFile::WriteGroup | QFile::WriteOther);
    // The installed backend folder is left out, because bin/backend is a real folder here that has
    // to hold the script.
    for (const QFileInfo &entry : QDir(u"/usr/lib/cups"_s).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (entry.fileName() != u"backend"_s)
            QFile::link(entry.filePath(), root + u"/bin/"_s + entry.fileName());
    if (!write(root + u"/bin/backend/save"_s, QString::fromLatin1(saveBackend), kOpen))
        return fail(u"the device could not be written"_s);
    // The part before the colon names the backend to run, and the script strips it to find its
    // folder: save:/tmp/x/out gives /tmp/x/out.
    const QString printers = u"<DefaultPrinter %1>\nInfo %1\nDeviceURI save:%2/out\nState Idle\nAccepting Yes\n"
                             "Shared No\n</DefaultPrinter>\n"_s.arg(queue, root);
    return launch(root + u"/bin"_s, printers);
}

QByteArray PrivateCups::jobBytes(int jobId) const
{
    if (!m_dir)
        return {};
    QFile file(m_dir->filePath(u"out/job-%1.pdf"_s.arg(jobId)));
    // The script writes to a .tmp file and renames it last, so once the .pdf name exists the bytes
    // are complete and the options file is there too.
    poll([&] { return file.exists(); });
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString PrivateCups::jobOptions(int jobId) const
{
    if (!m_dir)
        return {};
    // Does not wait for the file, so call jobBytes() for the same job first.
    QFile file(m_dir->filePath(u"out/job-%1.options"_s.arg(jobId)));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
}

} // namespace testing

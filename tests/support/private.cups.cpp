#include "support/private.cups.h"

#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace testing {
namespace {

QString tool(const QString &name)
{
    return QStandardPaths::findExecutable(name, {u"/usr/sbin"_s, u"/usr/bin"_s, u"/sbin"_s});
}

bool write(const QString &path, const QString &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) > 0;
}

quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace

PrivateCups::~PrivateCups()
{
    if (m_cupsd.state() != QProcess::NotRunning) {
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(5000))
            m_cupsd.kill();
        m_cupsd.waitForFinished(2000);
    }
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
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll().right(4000)) : QString();
}

bool PrivateCups::start(const QString &queue, quint16 capturePort)
{
    const QString cupsd = tool(u"cupsd"_s);
    const QString lpadmin = tool(u"lpadmin"_s);
    if (cupsd.isEmpty() || lpadmin.isEmpty() || !QFile::exists(u"/usr/lib/cups/backend/socket"_s))
        return fail(u"cupsd, lpadmin or the socket backend is missing (Debian package cups)"_s);
    if (geteuid() != 0)
        return fail(u"the private cupsd needs root"_s);

    m_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + u"/vorl-cups-XXXXXX"_s);
    if (!m_dir->isValid())
        return fail(u"no temporary folder"_s);
    const QString root = m_dir->path();
    for (const QString &sub : {u"spool"_s, u"cache"_s, u"state"_s, u"log"_s, u"tmp"_s, u"ppd"_s})
        QDir(root).mkpath(sub);
    QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
            | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);

    m_port = freePort();
    const QString conf = u"Listen 127.0.0.1:"_s + QString::number(m_port) + u"\n"
        "Browsing No\nDefaultAuthType None\nDefaultEncryption Never\nLogLevel info\nWebInterface No\n"
        "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
        "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
        "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n  </Limit>\n</Policy>\n"_s;
    const QString files = u"ServerRoot "_s + root + u"\nRequestRoot "_s + root + u"/spool\nCacheDir "_s + root
        + u"/cache\nStateDir "_s + root + u"/state\nTempDir "_s + root + u"/tmp\nErrorLog "_s + root
        + u"/log/error_log\nAccessLog "_s + root + u"/log/access_log\nPageLog "_s + root
        + u"/log/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\nFileDevice No\n"_s;
    if (!write(root + u"/cupsd.conf"_s, conf) || !write(root + u"/cups-files.conf"_s, files))
        return fail(u"cannot write the cupsd configuration"_s);

    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    m_cupsd.start(cupsd, {u"-f"_s, u"-c"_s, root + u"/cupsd.conf"_s, u"-s"_s, root + u"/cups-files.conf"_s});
    if (!m_cupsd.waitForStarted(kWaitCeilingMs))
        return fail(u"cupsd did not start: "_s + m_cupsd.errorString());
    const bool listening = waitUntil([this] {
        if (m_cupsd.state() == QProcess::NotRunning)
            return true;
        QTcpSocket probe;
        probe.connectToHost(u"127.0.0.1"_s, m_port);
        return probe.waitForConnected(200);
    });
    if (!listening || m_cupsd.state() == QProcess::NotRunning)
        return fail(u"cupsd did not listen: "_s + QString::fromLocal8Bit(m_cupsd.readAll()) + log());

    qputenv("CUPS_SERVER", server().toUtf8());
    QProcess admin;
    admin.setProcessChannelMode(QProcess::MergedChannels);
    admin.start(lpadmin, {u"-p"_s, queue, u"-E"_s, u"-v"_s, u"socket://127.0.0.1:"_s + QString::number(capturePort),
                             u"-m"_s, u"raw"_s, u"-o"_s, u"printer-error-policy=abort-job"_s});
    if (!admin.waitForFinished(kWaitCeilingMs) || admin.exitCode() != 0)
        return fail(u"lpadmin failed: "_s + QString::fromLocal8Bit(admin.readAll()));
    return true;
}

} // namespace testing

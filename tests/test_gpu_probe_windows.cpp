#include "platform/gpu_probe.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

// On Qt's windows platform (not offscreen): the first top-level window is made
// without starting Direct3D. The plugin asks as it makes the native window,
// which under the tests' Wine, without a display, goes no further.
class TestGpuProbeWindows : public QObject
{
    Q_OBJECT

private slots:
    void theFirstWindowIsMadeWithoutDirect3D()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("windows"));
        QVERIFY(gpu_probe::skipForRasterWindows());
        QVERIFY(!gpu_probe::asked());
        QWidget window;
        window.winId();
        QVERIFY2(gpu_probe::asked(), "the plugin asks Direct3D some other way");
    }
};

QTEST_MAIN(TestGpuProbeWindows)
#include "test_gpu_probe_windows.moc"

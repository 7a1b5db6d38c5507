// A platform plugin that only describes itself: its metadata names the
// platform "wayland", so the display check finds a plugin of that name
// whether or not Qt's own is installed. It is never loaded.
#include <QObject>

class StandInPlatformPlugin : public QObject {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3" FILE
                        "StandInPlatformPlugin.json")
};

#include "StandInPlatformPlugin.moc"

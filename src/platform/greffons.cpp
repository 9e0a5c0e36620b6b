#include "platform/greffons.h"

#include "formats/chemins.h"
#include "platform/passerelle_qt.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <QtPlugin>

#include <dlfcn.h>

namespace dalmor {

void preparer_greffons()
{
    const QString dossier = qs(dossier_de_l_executable());
    // A folder named by its own text is one Qt reaches too.
    if (!dossier.startsWith(QLatin1String("/proc/")))
        return;
    const QString conf = dossier + QStringLiteral("/qt.conf");
    if (!QFile::exists(conf))
        return;
    const QSettings reglages(conf, QSettings::IniFormat);
    const QString prefixe = reglages.value(QStringLiteral("Paths/Prefix"), QStringLiteral(".")).toString();
    const QString greffons = reglages.value(QStringLiteral("Paths/Plugins"), QStringLiteral("plugins")).toString();
    const QString racine = dossier + u'/' + prefixe + u'/' + greffons;

    QDirIterator it(racine, {QStringLiteral("*.so")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // Kept loaded for the life of the process, as Qt keeps its plugins.
        void* bibliotheque = ::dlopen(QFile::encodeName(it.next()).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!bibliotheque)
            continue; // a plugin whose own libraries this desktop lacks
        auto instance = reinterpret_cast<QtPluginInstanceFunction>(::dlsym(bibliotheque, "qt_plugin_instance"));
        auto donnees = reinterpret_cast<QtPluginMetaDataFunction>(::dlsym(bibliotheque, "qt_plugin_query_metadata_v2"));
        if (instance && donnees)
            qRegisterStaticPluginFunction(QStaticPlugin(instance, donnees));
    }
    // No plugin from elsewhere: another Qt's would not fit this one.
    QCoreApplication::setLibraryPaths({});
}

} // namespace dalmor

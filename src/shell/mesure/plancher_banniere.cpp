// The toolkit's floor for the banner strip at rest: a bare frameless window
// with one label playing animated GIFs with QMovie, the next file every
// PERIOD milliseconds, as the strip does. Runs until killed.
//
//   plancher_banniere PERIOD_MS FILE.gif [FILE.gif ...]

#include <QApplication>
#include <QLabel>
#include <QMovie>
#include <QStringList>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PERIOD_MS FILE.gif [FILE.gif ...]\n", argv[0]);
        return 2;
    }
    const int periode = std::atoi(argv[1]);
    QStringList fichiers;
    for (int i = 2; i < argc; ++i)
        fichiers << QString::fromLocal8Bit(argv[i]);
    int nb = 1;
    QApplication app(nb, argv);

    QWidget fenetre(nullptr, Qt::Window | Qt::FramelessWindowHint);
    fenetre.setFixedSize(800, 600);
    QLabel etiquette(&fenetre);
    // Where the strip lies in the interface.
    etiquette.setGeometry(6, 522, 472, 53);
    QMovie* film = nullptr;
    int suivant = 0;
    auto montrer_suivant = [&] {
        delete film;
        film = new QMovie(fichiers[suivant]);
        suivant = (suivant + 1) % fichiers.size();
        etiquette.setMovie(film);
        film->start();
    };
    montrer_suivant();
    QTimer minuterie;
    QObject::connect(&minuterie, &QTimer::timeout, montrer_suivant);
    if (periode > 0)
        minuterie.start(periode);
    fenetre.show();
    return QApplication::exec();
}

/*
 * Turns a toolkit key event into the handlers' key code and shift bits; keys it does not map give
 * code 0.
 */
#include "shell/clavier.h"

#include "state/touches.h"

#include <QKeyEvent>

namespace dalmor {

int code_touche(const QKeyEvent* e)
{
    const int k = e->key();
    // F keys are numbered in a row, so Key_F5 gives touche_f1 + 4.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return touche_f1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return touche_entree;
    case Qt::Key_Escape: return touche_echap;
    case Qt::Key_Space: return touche_espace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return touche_tab;
    case Qt::Key_Home: return touche_debut;
    case Qt::Key_End: return touche_fin;
    case Qt::Key_Left: return touche_gauche;
    case Qt::Key_Up: return touche_haut;
    case Qt::Key_Right: return touche_droite;
    case Qt::Key_Down: return touche_bas;
    default: break;
    }
    // Digits and letters keep the toolkit's value, which is their upper-case character code; for
    // example, A gives 65.
    if ((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z))
        return k;
    return 0;
}

int bits_maj(const QKeyEvent* e)
{
    const Qt::KeyboardModifiers m = e->modifiers();
    return (m & Qt::ShiftModifier ? bit_maj : 0) | (m & Qt::ControlModifier ? bit_ctrl : 0)
           | (m & Qt::AltModifier ? bit_alt : 0);
}

} // namespace dalmor

"""The four interface sounds, synthesised (16-bit PCM mono, 22050 Hz)."""

import math
import struct
import wave

TAUX = 22050


def _echantillons(duree):
    return int(round(duree * TAUX))


def _fondu(signal, entree, sortie):
    """Short linear fades at both ends so that nothing pops."""
    n = len(signal)
    ne, ns = _echantillons(entree), _echantillons(sortie)
    for i in range(min(ne, n)):
        signal[i] *= i / ne
    for i in range(min(ns, n)):
        signal[n - 1 - i] *= i / ns
    return signal


def _normaliser(signal, crete):
    m = max(abs(v) for v in signal) or 1.0
    return [v * crete / m for v in signal]


def _bruit(n, graine=12345):
    """Deterministic white noise in [-1, 1] (linear congruential)."""
    x = graine
    sortie = []
    for _ in range(n):
        x = (1103515245 * x + 12345) & 0x7FFFFFFF
        sortie.append(x / 0x3FFFFFFF - 1.0)
    return sortie


def sortie_a():
    """Rising start-up chime: a bright arpeggio over a soft rising hum."""
    duree = 0.6
    n = _echantillons(duree)
    s = [0.0] * n
    notes = [(0.00, 523.25), (0.09, 659.25), (0.18, 783.99), (0.27, 1046.50)]
    for debut, f in notes:
        i0 = _echantillons(debut)
        for i in range(i0, n):
            t = (i - i0) / TAUX
            env = min(1.0, t / 0.004) * math.exp(-t / 0.16)
            p = 2 * math.pi * f * t
            s[i] += env * (math.sin(p) + 0.30 * math.sin(2 * p)
                           + 0.12 * math.sin(3 * p))
    # the machine warming up: a hum gliding from 110 to 220 Hz
    phase = 0.0
    for i in range(n):
        t = i / TAUX
        f = 110.0 * 2 ** (t / duree)
        phase += 2 * math.pi * f / TAUX
        env = 0.35 * math.sin(math.pi * t / duree)
        s[i] += env * (math.sin(phase) + 0.2 * math.sin(3 * phase))
    return _fondu(_normaliser(s, 0.62), 0.003, 0.06)


def sortie_b():
    """Short falling power-down: a slightly buzzy sweep from 660 to 110 Hz."""
    duree = 0.4
    n = _echantillons(duree)
    s = []
    phase = 0.0
    for i in range(n):
        t = i / TAUX
        f = 660.0 * (110.0 / 660.0) ** (t / duree)
        phase += 2 * math.pi * f / TAUX
        env = (1.0 - t / duree) ** 1.5
        s.append(env * (math.sin(phase) + 0.25 * math.sin(3 * phase)
                        + 0.10 * math.sin(5 * phase)))
    return _fondu(_normaliser(s, 0.6), 0.004, 0.03)


def _clic(n, f, tau, graine):
    bruit = _bruit(n, graine)
    s = []
    for i in range(n):
        t = i / TAUX
        s.append(math.exp(-t / tau) * math.sin(2 * math.pi * f * t)
                 + 0.35 * math.exp(-t / 0.0012) * bruit[i])
    return s


def tick():
    """A 30 ms mechanical click."""
    n = _echantillons(0.030)
    return _fondu(_normaliser(_clic(n, 1800.0, 0.004, 7), 0.55), 0.0005, 0.004)


def tick2():
    """A slightly lower double click, about 80 ms."""
    n = _echantillons(0.080)
    s = [0.0] * n
    for debut, graine in ((0.0, 11), (0.040, 13)):
        i0 = _echantillons(debut)
        c = _clic(_echantillons(0.035), 1250.0, 0.005, graine)
        for i, v in enumerate(c):
            if i0 + i < n:
                s[i0 + i] += v
    return _fondu(_normaliser(s, 0.55), 0.0005, 0.004)


def ecrire_wav(chemin, signal):
    donnees = struct.pack('<%dh' % len(signal),
                          *(max(-32767, min(32767, int(round(v * 32767))))
                            for v in signal))
    with wave.open(chemin, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(TAUX)
        w.writeframes(donnees)


SONS = {
    'sortiea.wav': sortie_a,
    'sortieb.wav': sortie_b,
    'tick.wav': tick,
    'tick2.wav': tick2,
}

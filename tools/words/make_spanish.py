#!/usr/bin/env python3
"""Builds the Spanish word lists of data_spanish/ from Debian's Spanish word list.

Reads /usr/share/dict/spanish (package wspanish, UTF-8) and writes, UTF-8 and upper case:

  dictionary.txt  every plain word: lower-case entries of letters only (capitalised ones are
                  names and acronyms), ordered by length, then byte order of the Latin-1
                  upper case the game holds (the game searches it in that order);
  common.txt      the dictionary's words of at most eight letters: the pool EIGHT LETTERS
                  draws its short words from (no frequency list is installed for Spanish, so
                  every short word counts as common);
  alpha4.txt      up to 512 four-letter words in Spanish alphabetical order (N before Ñ before
                  O; an accent does not move a word), the order ABC ORDER asks for;
  spelling.txt    CORRECT,WRONG1,WRONG2,WRONG3 for words of 7 to 14 letters, ordered by
                  length: the misspellings Spanish writers really make (b/v, ll/y, a lost or
                  added h, c/s/z, g/j, x/s, rr/r, n/m, a lost accent), three that are not words.

Deterministic. Run by hand from the repository root; the output is committed:

    python3 tools/words/make_spanish.py [source] [output folder]
"""
import random
import re
import sys
import unicodedata

SOURCE = "/usr/share/dict/spanish"
OUTPUT = "data_spanish"
MAX_WORDS = 173600
MAX_LENGTH = 30
ALPHA4_MAX = 512
SPELLING_PER_LENGTH = 24
SPELLING_LENGTHS = range(7, 15)

LETTERS = "abcdefghijklmnopqrstuvwxyzáéíóúüñ"
WORD = re.compile("[" + LETTERS + "]+")

# Real one- and two-letter words (the list holds letters and abbreviations too).
SHORT_WORDS = set("""
a e o u y
al da de di el en es ha he la le lo me mi ni no os se si su te ti tu un va ve ya yo
""".split())

# Everyday words whose spelling trips people up, asked before any other word of their length;
# the dictionary's other words fill the lengths these leave short.
EVERYDAY = """
caballo ventana abrazar gallina botella volumen hormiga vecinos llegada cerveza general gigante
ejemplo horario viajero hermano hermoso cigüeña girasol jugador tijeras cerezas zapatos cazador
lápices corazón canción lección árboles jóvenes difícil ahorrar tobillo pasillo semilla ardilla
cebolla ciruela cazuela abogado agencia urgente oxígeno auxilio ocasión montaña pequeño bañador
bizcocho jengibre haciendo hablamos vivienda bombilla invierno huérfano pingüino desayuno proyecto
subrayar gelatina cocinero atención teléfono película exámenes hospital almohada vehículo deshacer
aventura avellana bolsillo cuchillo castillo mariposa escalera lavadora biología gimnasia generoso
hexágono examinar precioso decisión reacción elección señorita equipaje homenaje gobierno
zanahoria ejercicio bicicleta vergüenza mensajero dirección colección educación murciélago
miércoles kilómetro bolígrafo prohibido horizonte calabacín berenjena zapatilla velocidad
excelente expresión convencer cocodrilo necesario necesidad excepción accidente selección
inyección infección compañero enseñanza ingeniero personaje cabellera
biblioteca extranjero hipopótamo ambulancia habitación exhibición bienvenido servilleta
televisión aprovechar desarrollo vacaciones perfección producción protección asignatura
cumpleaños revolución hemisferio horizontal nacimiento movimiento vegetación gobernador
vacunación exposición geométrico ingeniería gigantesco generación jerárquico majestuoso
vocabulario información matemáticas helicóptero hamburguesa enhorabuena universidad
obligatorio observación inteligente vegetariano exageración equivocarse explicación experiencia
diccionario calefacción subterráneo abreviatura herramienta crecimiento oxigenación conjugación
jeroglífico ligeramente aprendizaje mantequilla
ayuntamiento construcción comunicación conversación contribución electricidad introducción
satisfacción involuntario civilización organización hospitalidad conocimiento
investigación absolutamente independencia desobediencia bibliotecario biodiversidad
indispensable globalización inconveniente reproducción
extraordinario vicepresidente hidroeléctrico bienaventurado agradecimiento
""".split()

ACCENTS = str.maketrans("ÁÉÍÓÚÜ", "AEIOUU")


def spanish_key(word):
    """Spanish alphabetical order: accents ignored, Ñ a letter of its own after N."""
    out = []
    for c in word.translate(ACCENTS):
        if c == "Ñ":
            out.append(ord("N") * 2 + 1)
        else:
            out.append(ord(c) * 2)
    return (out, word.encode("latin-1"))


def latin1_key(word):
    return (len(word), word.encode("latin-1"))


def keep(word):
    if not WORD.fullmatch(word) or len(word) > MAX_LENGTH:
        return False
    if len(word) <= 2:
        return word in SHORT_WORDS
    # Vowel-less entries are abbreviations.
    return re.search("[aeiouáéíóúü]", word) is not None


def misspellings(word):
    """Wrong spellings people write for `word`, most telling first."""
    out = []

    def sub(pattern, repl):
        for m in re.finditer(pattern, word):
            out.append(word[:m.start()] + m.expand(repl) + word[m.end():])

    # A lost accent is the commonest slip of all; a wrong one on a word without.
    stripped = word.translate(ACCENTS)
    if stripped != word and "Ü" not in word:
        out.append(stripped)
    sub("B", "V")
    sub("V", "B")
    sub("LL", "Y")
    sub("Y(?=[AEIOU])", "LL")
    sub("^H", "")
    sub("(?<=[AEIOU])H(?=[AEIOU])", "")
    sub("Z(?=[AOU])", "S")
    sub("C(?=[EI])", "S")
    sub("S(?=[EI])", "C")
    sub("C(?=[EI])", "Z")
    sub("G(?=[EI])", "J")
    sub("J(?=[EI])", "G")
    sub("X", "S")
    sub("CC", "C")
    sub("(?<=[AEIOU])C(?=[CT])", "")
    sub("MB", "NB")
    sub("MP", "NP")
    sub("NV", "MV")
    sub("RR", "R")
    sub("LL", "L")
    sub("(?<=[AEIOU])S(?=[AOU])", "Z")
    # An h added where none belongs: real, but less telling than the rest.
    sub("^(?=[AEIOU])", "H")
    seen = []
    for w in out:
        if w != word and w not in seen:
            seen.append(w)
    return seen


def main():
    source = sys.argv[1] if len(sys.argv) > 1 else SOURCE
    folder = sys.argv[2] if len(sys.argv) > 2 else OUTPUT
    with open(source, encoding="utf-8") as f:
        raw = [line.strip() for line in f]
    words = sorted({w.upper() for w in raw if keep(w)}, key=latin1_key)
    assert len(words) <= MAX_WORDS
    with open(f"{folder}/dictionary.txt", "w", encoding="utf-8", newline="\n") as f:
        f.writelines(w + "\n" for w in words)
    with open(f"{folder}/common.txt", "w", encoding="utf-8", newline="\n") as f:
        f.writelines(w + "\n" for w in words if len(w) <= 8)

    known = set(words)
    folded = {w.translate(ACCENTS) for w in words}
    rng = random.Random(2026)

    four = [w for w in words if len(w) == 4]
    with_enye = [w for w in four if "Ñ" in w]
    rest = [w for w in four if "Ñ" not in w]
    chosen = set(with_enye[:24])
    chosen.update(rng.sample(rest, min(len(rest), ALPHA4_MAX - len(chosen))))
    with open(f"{folder}/alpha4.txt", "w", encoding="utf-8", newline="\n") as f:
        f.writelines(w + "\n" for w in sorted(chosen, key=spanish_key))

    lines = []
    for length in SPELLING_LENGTHS:
        candidates = [w for w in words if len(w) == length]
        rng.shuffle(candidates)
        everyday = [w.upper() for w in EVERYDAY if len(w) == length and w.upper() in known]
        candidates = everyday + [w for w in candidates if w not in everyday]
        picked = 0
        entries = []
        for w in candidates:
            # Wrong spellings that are words themselves (or a word without its accents, which
            # the typed tests accept) would be right answers.
            wrong = [m for m in misspellings(w) if m not in known and m.translate(ACCENTS) not in folded
                     or (m == w.translate(ACCENTS) and m not in known)]
            if len(wrong) < 3:
                continue
            entries.append(w + "," + ",".join(wrong[:3]))
            picked += 1
            if picked == SPELLING_PER_LENGTH:
                break
        lines.extend(sorted(entries))
    with open(f"{folder}/spelling.txt", "w", encoding="utf-8", newline="\n") as f:
        f.writelines(line + "\n" for line in lines)
    print(f"{len(words)} words, {len(chosen)} four-letter words, {len(lines)} spelling entries")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Builds data/common.txt, the common words EIGHT LETTERS draws its letters from.

The dictionary accepts every word a player may know, obscure ones included; letters drawn
from an obscure word ("KATA") leave few words to find. A word counts as common here when it
is in data/dictionary.txt, has at most eight letters (the test's letter count) and occurs in
at least MIN_DOCUMENTS separate documents of the plain-English documentation installed on a
Debian system (manual pages, /usr/share/doc, info pages): a measure of use we compute
ourselves, with no frequency list from elsewhere. Technical shorthand that the manuals use
often but a player would not call a word ("CONF", "GREP") is struck out by hand below.
Output in the dictionary's order (by length, then byte order), one word per line. Run by
hand after make_dictionary.py; the output is committed:

    python3 tools/words/make_common.py [dictionary] [output] [document folders...]
"""
import gzip
import os
import re
import sys

DICTIONARY = "data/dictionary.txt"
OUTPUT = "data/common.txt"
DOCUMENT_FOLDERS = ["/usr/share/man", "/usr/share/doc", "/usr/share/info"]
MIN_DOCUMENTS = 20
MAX_LENGTH = 8

# Shorthand, names and rarities that the manuals repeat but that are not everyday words. A short
# informal word a player would say aloud (a clipped form in everyday use) stays off this list.
NOT_COMMON = set("""
aba abb ait aka alt amp app arr aux bis cal cha chi cis con dat deb dit doc dom dos dpi ens
fid foo gen gid git gnu gro hoc ids ifs lam lar lat lex lin mac mas mig mod mog mot nan nil
nog nom nth och ops ora ort pam pas pic pom sic sig sim ska som til tor tun udo uts wat wiz
xor yum
abba anon apps ares auth baba barf baud bios blah blob bort cade ceca ceil coff cols comm
comp conf conn cons cont cosh cred crit dace dada dado daff dags dded debs decd decl desc
diag dict diff dist doit elem esse exec exes faff frag freq gimp glib glob grep grok hist
incl incr info init intr java john josh joss kern lang lire lite loup ludo mach macs marc
matt mech mesa meta meth mike milo mono mots ness opts orig para perm phil phys poss pred
pref prem prep prim priv proc prod prof prog prop quot rand rect resp revs rick secs semi
sens sera shim sinh sous stat ster syst sync tanh tels temp thru tiff tony ttys vara
vars veld vide weer wiki xref
""".upper().split())

WORD = re.compile(rb"(?<![A-Za-z\\.])[a-z]+(?![A-Za-z])")


def documents(folders):
    for folder in folders:
        for root, _, files in os.walk(folder):
            for name in sorted(files):
                path = os.path.join(root, name)
                if os.path.islink(path):
                    continue
                try:
                    data = gzip.open(path).read() if name.endswith(".gz") else open(path, "rb").read()
                except (OSError, EOFError):
                    continue
                if b"\0" not in data[:1024]:  # text only
                    yield data


def main():
    dictionary_path = sys.argv[1] if len(sys.argv) > 1 else DICTIONARY
    output = sys.argv[2] if len(sys.argv) > 2 else OUTPUT
    folders = sys.argv[3:] or DOCUMENT_FOLDERS
    with open(dictionary_path, encoding="ascii") as f:
        candidates = {w for w in f.read().split() if len(w) <= MAX_LENGTH and w not in NOT_COMMON}
    seen_in = dict.fromkeys(candidates, 0)
    count = 0
    for data in documents(folders):
        count += 1
        # Lower-case tokens only: capitalised ones are mostly names and headings.
        for token in set(WORD.findall(data)):
            word = token.decode("ascii").upper()
            if word in seen_in:
                seen_in[word] += 1
    common = [w for w, n in seen_in.items() if n >= MIN_DOCUMENTS]
    if not common:
        sys.exit(f"no common words found in {count} documents under {' '.join(folders)}")
    common.sort(key=lambda w: (len(w), w.encode("ascii")))
    with open(output, "w", encoding="ascii", newline="\n") as f:
        for word in common:
            f.write(word + "\n")
    print(f"{len(common)} common words from {count} documents written to {output}")


if __name__ == "__main__":
    main()

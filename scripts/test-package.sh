#!/usr/bin/env bash
# Checks the Debian package as a user meets it: unpacked into a temporary root (dpkg-deb -x), both
# programs run from there in an empty home folder (a first start), the window offscreen on a
# declaration and started a second time on it, the desktop entry, the file types, the metadata,
# the manual pages, the shell completion, and lintian. Argument: the .deb (default: the one in
# build-pkg/).
set -euo pipefail
cd "$(dirname "$0")/.."

deb="${1:-$(ls build-pkg/vaxito_*.deb | head -n 1)}"
versie=$(sed -n 's/^project(Vaxito2021 VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
werk=$(mktemp -d)
venster=""
opruimen() {
  if [ -n "$venster" ]; then kill "$venster" 2>/dev/null || true; wait "$venster" 2>/dev/null || true; fi
  rm -rf "$werk"
}
trap opruimen EXIT
fout() {
  echo "package check failed: $*" >&2
  exit 1
}

root="$werk/root"
dpkg-deb -x "$deb" "$root"
find "$root" | sort >"$werk/voor"
bin="$root/usr/bin"

# A user of its own: an empty home folder, no XDG variables of the caller, a runtime folder of
# its own (so that the window never reaches a program that the caller runs), and no display.
thuis="$werk/thuis"
mkdir -p "$thuis" "$werk/run"
chmod 700 "$werk/run"
gebruiker=(env -i PATH=/usr/bin:/bin HOME="$thuis" XDG_RUNTIME_DIR="$werk/run" LANG=C.UTF-8)

echo "== the package: $(basename "$deb")"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libxerces-c libpugixml libcurl qt6-qpa-plugins fonts-liberation; do
  [[ $depends == *"$lib"* ]] || fout "Depends lacks $lib: $depends"
done
for p in vaxito vaxito-cli; do
  [ -x "$bin/$p" ] || fout "$p is not in /usr/bin"
  ! LD_LIBRARY_PATH= ldd "$bin/$p" | grep -q "not found" || fout "$p needs a library that is missing"
done

echo "== --version and --help, without a display"
[ "$("${gebruiker[@]}" "$bin/vaxito-cli" --version)" = "vaxito-cli $versie" ] || fout "vaxito-cli --version"
[ "$("${gebruiker[@]}" "$bin/vaxito" --version)" = "vaxito $versie" ] || fout "vaxito --version"
"${gebruiker[@]}" "$bin/vaxito-cli" --help | grep -q "^  convert " || fout "vaxito-cli --help"
"${gebruiker[@]}" "$bin/vaxito" --help | grep -q -- "--version" || fout "vaxito --help"
[ "$("${gebruiker[@]}" "$bin/vaxito-module" --version)" = "vaxito-module $versie" ] || fout "vaxito-module --version"
"${gebruiker[@]}" "$bin/vaxito-module" --help | grep -q -- "--installeer" || fout "vaxito-module --help"
if "${gebruiker[@]}" QT_QPA_PLATFORM=offscreen "$bin/vaxito" --geen-optie 2>/dev/null; then
  fout "vaxito took an unknown option"
fi

echo "== vaxito-cli: an example client imported and shown"
klant="$thuis/klant"
voorbeeld="$root/usr/share/doc/vaxito/examples/maandaangever.json"
"${gebruiker[@]}" "$bin/vaxito-cli" import "$voorbeeld" "$klant" >/dev/null
"${gebruiker[@]}" "$bin/vaxito-cli" --today 15102021 show "$klant" >"$werk/show"
grep -q "1123 4567 8110 1090" "$werk/show" || fout "show has not the payment reference: $(head -n 20 "$werk/show")"

echo "== the window's first start, offscreen, without a declaration"
ini="$thuis/.local/share/Vynmoor/Instellingen/VynmoorLokaal.ini"
"${gebruiker[@]}" QT_QPA_PLATFORM=offscreen "$bin/vaxito" >"$werk/venster.log" 2>&1 &
venster=$!
for _ in $(seq 1 120); do
  grep -q "^Versie=" "$ini" 2>/dev/null && break
  kill -0 "$venster" 2>/dev/null || fout "the window ended: $(cat "$werk/venster.log")"
  sleep 0.5
done
kill "$venster"
wait "$venster" 2>/dev/null || true
venster=""
# Settings, office data and the storage area went to this user's XDG folders, and into the
# settings, where vaxito-cli finds them too.
tr -d '\r' <"$ini" >"$werk/ini"
grep -q "^Dir_DitJaar=$thuis/Documents/Vaxito2021$" "$werk/ini" || fout "no storage area in $ini: $(cat "$ini")"
grep -q "^Dir_Kantoor=$thuis/.local/share/" "$werk/ini" || fout "no office data folder in $ini: $(cat "$ini")"
[ -d "$thuis/Documents/Vaxito2021" ] || fout "the storage area was not made"

echo "== the window offscreen on the declaration, then started again on it"
"${gebruiker[@]}" QT_QPA_PLATFORM=offscreen "$bin/vaxito" "$klant.O21a" >"$werk/venster.log" 2>&1 &
venster=$!
# The window takes the declaration's lock file, with the declaration's path in it, when it opens it.
for _ in $(seq 1 120); do
  [ -s "$klant.O21\$" ] && break
  kill -0 "$venster" 2>/dev/null || fout "the window ended: $(cat "$werk/venster.log")"
  sleep 0.5
done
grep -q "klant" "$klant.O21\$" 2>/dev/null || fout "the window did not open the declaration: $(cat "$werk/venster.log")"
# A second start (a double click in the file manager) hands the declaration over and ends.
timeout 30 "${gebruiker[@]}" QT_QPA_PLATFORM=offscreen "$bin/vaxito" "$klant.O21a" ||
  fout "the second start did not hand over"
kill -0 "$venster" 2>/dev/null || fout "the first window ended after the second start"
[ -S "$werk/run/Vaxito2021" ] || fout "no single-instance socket in the runtime folder"
kill "$venster"
wait "$venster" 2>/dev/null || true
venster=""

echo "== nothing was written beside the programs"
find "$root" | sort >"$werk/na"
diff -u "$werk/voor" "$werk/na" || fout "a program wrote into its own installation"

echo "== desktop entry, file types, metadata, manual pages, completion"
desktop-file-validate "$root/usr/share/applications/vaxito.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/nl.vaxito.Vaxito2021.metainfo.xml" >/dev/null ||
  appstreamcli validate --no-net "$root/usr/share/metainfo/nl.vaxito.Vaxito2021.metainfo.xml"
mkdir -p "$werk/mime/packages"
cp "$root/usr/share/mime/packages/vaxito.xml" "$werk/mime/packages/"
update-mime-database "$werk/mime" 2>/dev/null
grep -q "^50:application/x-vaxito-aangifte:\*\.o21a$" "$werk/mime/globs2" || fout "no file type for .O21a"
grep -q "^50:application/x-vaxito-aangifte-2020:\*\.o20a$" "$werk/mime/globs2" || fout "no file type for .O20a"
for m in vaxito vaxito-cli vaxito-module; do
  pagina="$root/usr/share/man/man1/$m.1.gz"
  waarschuwingen=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$pagina" 2>&1 >/dev/null)
  [ -z "$waarschuwingen" ] || fout "man $m: $waarschuwingen"
done
# Every command of vaxito-cli is in its manual page.
MANWIDTH=200 man -l "$root/usr/share/man/man1/vaxito-cli.1.gz" 2>/dev/null >"$werk/man.txt"
for c in $("${gebruiker[@]}" "$bin/vaxito-cli" --help | sed -n 's/^  \([a-z-]*\) .*/\1/p'); do
  grep -q "^       $c\( \|$\)" "$werk/man.txt" || fout "the manual page of vaxito-cli lacks the command $c"
done
aanvulling=$(bash -c 'source /usr/share/bash-completion/bash_completion
  source "$1"; COMP_WORDS=(vaxito-cli sh); COMP_CWORD=1; COMP_LINE="vaxito-cli sh"; COMP_POINT=13
  _vaxito_cli; echo "${COMPREPLY[*]}"' _ "$root/usr/share/bash-completion/completions/vaxito-cli")
[ "$aanvulling" = "show" ] || fout "bash completion of 'vaxito-cli sh' gave '$aanvulling'"

echo "== lintian"
lintian --fail-on error --tag-display-limit 0 "$deb" | sort | uniq -c || fout "lintian found errors"
echo "The package $(basename "$deb") passed its checks"

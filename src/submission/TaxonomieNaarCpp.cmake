# Turns the taxonomy schemas into a C++ source, so that validation reads nothing outside the
# program. Called as: cmake -DMAP=<data/taxonomie> -DUIT=<file.cpp> -P TaxonomieNaarCpp.cmake
# Each file is known by its web address: "http://" followed by its path below MAP.
file(GLOB_RECURSE bestanden RELATIVE "${MAP}" "${MAP}/*.xsd")
list(SORT bestanden)
set(tabel "")
set(n 0)
file(WRITE "${UIT}.nieuw" "// Generated from data/taxonomie at build time; do not edit.\n"
  "#include \"submission/TaxonomieData.h\"\n\nnamespace vaxito {\nnamespace {\n")
foreach(bestand IN LISTS bestanden)
  file(READ "${MAP}/${bestand}" hex HEX)
  string(LENGTH "${hex}" lengte)
  math(EXPR grootte "${lengte} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  file(APPEND "${UIT}.nieuw" "const unsigned char b${n}[] = {${bytes}};\n")
  string(APPEND tabel "    {\"http://${bestand}\", b${n}, ${grootte}},\n")
  math(EXPR n "${n} + 1")
endforeach()
file(APPEND "${UIT}.nieuw" "} // namespace\n\nconst TaxonomieBestand kTaxonomieBestanden[] = {\n"
  "${tabel}};\nconst std::size_t kAantalTaxonomieBestanden = ${n};\n\n} // namespace vaxito\n")
# Only a changed source is replaced, so an unchanged taxonomy compiles nothing again.
file(COPY_FILE "${UIT}.nieuw" "${UIT}" ONLY_IF_DIFFERENT)
file(REMOVE "${UIT}.nieuw")

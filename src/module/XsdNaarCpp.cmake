# Writes the interface's schema as a C++ string constant: cmake -DXSD=... -DUIT=... -P this file.
file(READ "${XSD}" inhoud)
string(FIND "${inhoud}" ")xsd\"" botsing)
if(NOT botsing EQUAL -1)
  message(FATAL_ERROR "${XSD} contains the raw string's end marker")
endif()
file(WRITE "${UIT}.tmp" "// Generated from ${XSD}; do not edit.\nnamespace vaxito::module {\nextern const char* const kKoppelvlakXsd;\nconst char* const kKoppelvlakXsd = R\"xsd(${inhoud})xsd\";\n}\n")
file(COPY_FILE "${UIT}.tmp" "${UIT}" ONLY_IF_DIFFERENT)

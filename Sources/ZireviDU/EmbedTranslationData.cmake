# Writes a C++ source that holds the translation data files byte for byte, so the program needs
# no data folder at run time. Run as a script: cmake -DOUTPUT=<file.cpp> -DINPUTS=<name=path|...> -P <this>
string(REPLACE "|" ";" INPUTS "${INPUTS}")
set(_arrays "")
set(_lookups "")
set(_index 0)
foreach(_input IN LISTS INPUTS)
    string(REPLACE "=" ";" _parts "${_input}")
    list(GET _parts 0 _name)
    list(GET _parts 1 _path)
    file(READ "${_path}" _hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," _bytes "${_hex}")
    string(APPEND _arrays "constexpr unsigned char data${_index}[] = {${_bytes}};\n")
    string(APPEND _lookups "    if (name == \"${_name}\") {\n        return {reinterpret_cast<const char*>(data${_index}), sizeof(data${_index})};\n    }\n")
    math(EXPR _index "${_index} + 1")
endforeach()
file(WRITE "${OUTPUT}.tmp" "// Generated from Resources/Localization at build time; do not edit.
#include \"ZireviDU/Core/Localization/EmbeddedTranslationData.h\"

namespace ZireviDU {

namespace {
${_arrays}}  // namespace

std::string_view embeddedTranslationData(std::string_view name)
{
${_lookups}    return {};
}

}  // namespace ZireviDU
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")

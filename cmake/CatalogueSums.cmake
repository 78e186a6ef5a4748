# Writes OUTPUT: the SHA-256 of each catalogue in QM_FILES ("|" between them), for the program to
# check a catalogue against before it uses one.
string(REPLACE "|" ";" files "${QM_FILES}")
set(rows "")
foreach(file ${files})
  file(SHA256 ${file} sum)
  get_filename_component(name ${file} NAME)
  string(APPEND rows "    {\"${name}\", \"${sum}\"},\n")
endforeach()
file(WRITE ${OUTPUT}.new "// Made by cmake/CatalogueSums.cmake.
#include \"res/Resources.h\"

namespace ravelin::res {
namespace {
constexpr framework::CatalogueSum kSums[] = {
${rows}};
} // namespace

std::span<const framework::CatalogueSum> CatalogueSums() { return kSums; }

} // namespace ravelin::res
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)

# Fails the build when
# - a plain C++ file (a plain folder of src/, its tests, the tests' oracles, the fuzz targets)
#   names a Qt header or a header of platform/qt/,
# - an include climbs out of its folder with "../" (a folder reaches another only through the
#   include roots, which the link graph decides),
# - the English module includes anything of the program's beyond the resource tables.
# The rest of the layering is the include roots' business: a folder sees only the folders its
# target links, so an upward include does not compile.
#
# Qt belongs to platform/qt, the shell, the render command of korva-cli, their tests, the
# painting tests and the benchmarks.
set(qt_allowed "^(src/shell|src/platform/qt|tests/shell|tests/platform|tests/render|tests/view/paint|bench)/"
               "^src/cli/Render\\.cpp$" "^tests/PaintRecording\\.h$")
file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/src/*.h ${ROOT}/src/*.cpp ${ROOT}/tests/*.h ${ROOT}/tests/*.cpp
     ${ROOT}/bench/*.h ${ROOT}/bench/*.cpp ${ROOT}/fuzz/*.h ${ROOT}/fuzz/*.cpp)
set(bad "")
foreach(f ${files})
  file(STRINGS ${ROOT}/${f} includes REGEX "^[ \t]*#[ \t]*include")
  if(NOT includes)
    continue()
  endif()
  set(plain TRUE)
  foreach(pattern ${qt_allowed})
    if(f MATCHES "${pattern}")
      set(plain FALSE)
    endif()
  endforeach()
  foreach(line ${includes})
    if(line MATCHES "[\"<]([^\">]*/)?\\.\\./")
      list(APPEND bad "${f}: ${line} (climbs out of its folder)")
    elseif(plain AND line MATCHES "^[ \t]*#[ \t]*include[ \t]*(<Q|\"platform/qt/)")
      list(APPEND bad "${f}: ${line} (Qt in a plain folder)")
    elseif(f MATCHES "^src/english/" AND line MATCHES "\""
           AND NOT line MATCHES "\"resources/(ResourceTable|ResourceStructure|CommandId)\\.h\"")
      list(APPEND bad "${f}: ${line} (the English module sees the resource tables only)")
    endif()
  endforeach()
endforeach()
if(bad)
  string(REPLACE ";" "\n  " bad "${bad}")
  message(FATAL_ERROR "Layering violations:\n  ${bad}")
endif()

# cmake -DOUT=<file> -DPARTS=<file;file;...> -P Concatenate.cmake
# Writes the parts one after the other into OUT, each after a line "@@",
# which makes a part's leading lines comments rather than the end of the
# previous part's last section.
file(WRITE ${OUT} "")
foreach(part IN LISTS PARTS)
  file(READ ${part} text)
  file(APPEND ${OUT} "@@\n")
  file(APPEND ${OUT} "${text}")
endforeach()

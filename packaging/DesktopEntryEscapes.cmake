# How text goes into the values of a desktop entry (the freedesktop.org
# Desktop Entry format), so a folder name with blanks, quotes or other odd
# characters comes out of the launcher unchanged.

# A string value of a desktop entry: backslash, newline, tab and carriage
# return take their escapes.
function(sorvane_desktop_string out text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\n" "\\n" text "${text}")
  string(REPLACE "\t" "\\t" text "${text}")
  string(REPLACE "\r" "\\r" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# One argument of an Exec= line: always in double quotes, with ", `, $ and \
# escaped inside them, and % doubled so it is no field code. The whole line
# is then a string value, so its backslashes are escaped once more.
function(sorvane_desktop_exec_argument out text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "`" "\\`" text "${text}")
  string(REPLACE "$" "\\$" text "${text}")
  string(REPLACE "%" "%%" text "${text}")
  sorvane_desktop_string(text "\"${text}\"")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

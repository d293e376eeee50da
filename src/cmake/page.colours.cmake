# Fails when a page sets a colour or a style sheet of its own: pages use Theme roles and the
# properties the application style sheet styles (library/components/page/theme.h).
# Called with -DSOURCES=<list> [-DSTAMP=<file to touch>]. Printouts (files named *.yazdir.*) are HTML
# documents with a look of their own and are left alone.
set(patterns
  [[setStyleSheet\(]]
  [[setPalette\(|QPalette]]
  [[QColor( [A-Za-z_][A-Za-z0-9_]*)?[({] *(0x|[0-9]|Qt::|u?")]]
  [[QColor::from[A-Za-z]*\( *([0-9]|u?")]]
  [[Qt::(white|black|red|darkRed|green|darkGreen|blue|darkBlue|cyan|darkCyan|magenta|darkMagenta|yellow|darkYellow|gray|darkGray|lightGray|color0|color1)([^A-Za-z0-9_]|$)]]
  [[(^|[^A-Za-z0-9_])(rgba?|qRgba?)\(]]
  [[(^|[^&A-Za-z0-9_])#[0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f]*([^0-9A-Za-z_]|$)]])
list(JOIN patterns "|" any)
set(count 0)
set(text "")
foreach(source ${SOURCES})
  if(source MATCHES "\\.yazdir\\.[a-z]+$")
    continue()
  endif()
  # One list element per line: the characters that split or join list elements are set aside first.
  file(READ "${source}" content)
  string(REPLACE ";" "<semicolon>" content "${content}")
  string(REPLACE "[" "<open>" content "${content}")
  string(REPLACE "]" "<close>" content "${content}")
  string(REPLACE "\\" "<backslash>" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  foreach(line IN LISTS lines)
    string(REPLACE "<semicolon>" ";" line "${line}")
    string(REPLACE "<open>" "[" line "${line}")
    string(REPLACE "<close>" "]" line "${line}")
    string(REPLACE "<backslash>" "\\" line "${line}")
    if(line MATCHES "${any}")
      math(EXPR count "${count} + 1")
      string(STRIP "${line}" line)
      string(APPEND text "\n  ${source}: ${line}")
    endif()
  endforeach()
endforeach()
if(count GREATER 0)
  message(FATAL_ERROR "Pages set colours or style sheets of their own in ${count} places "
                      "(use Theme roles and properties, library/components/page/theme.h):${text}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()

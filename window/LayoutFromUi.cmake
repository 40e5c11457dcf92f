# Turns the window's stored layout (window/Unit1.ui, which Qt's uic also
# reads) into a table for the front ends that build the window themselves,
# so that the layout lives in one place (see FormLayout.h).
# Run as: cmake -DUI=<Unit1.ui> -DOUT=<Unit1Layout.inc> -P LayoutFromUi.cmake
file(READ ${UI} ui)

# Every widget's text runs from its "<widget " to the next one; the layout
# has no semicolons, so a CMake list splits it there.
string(REPLACE "<widget " ";" pieces "${ui}")
list(POP_FRONT pieces)        # the file's header
list(POP_FRONT pieces window) # the window itself, up to its first control

function(property_rect text out)
  if(NOT text MATCHES "<property name=\"geometry\"><rect><x>([0-9]+)</x><y>([0-9]+)</y><width>([0-9]+)</width><height>([0-9]+)</height>")
    message(FATAL_ERROR "no geometry in: ${text}")
  endif()
  set(${out} "${CMAKE_MATCH_1}, ${CMAKE_MATCH_2}, ${CMAKE_MATCH_3}, ${CMAKE_MATCH_4}" PARENT_SCOPE)
endfunction()

# A string property as a text of the table, HORVANDE_TEXT("…").
function(property_string text name out)
  set(value "")
  if(text MATCHES "<property name=\"${name}\"( stdset=\"0\")?><c?string[^>]*>([^<]*)</c?string>")
    set(value "${CMAKE_MATCH_2}")
  endif()
  set(${out} "HORVANDE_TEXT(\"${value}\")" PARENT_SCOPE)
endfunction()

function(property_bool text name default out)
  set(value ${default})
  if(text MATCHES "<property name=\"${name}\"( stdset=\"0\")?><bool>(true|false)</bool>")
    set(value ${CMAKE_MATCH_2})
  endif()
  set(${out} ${value} PARENT_SCOPE)
endfunction()

# The colour of one role of a widget's palette (its active group), as
# 0xRRGGBB, or window::kNoColour.
function(role_colour text role out)
  set(colour window::kNoColour)
  if(text MATCHES "role=\"${role}\"><brush brushstyle=\"SolidPattern\"><color alpha=\"255\"><red>([0-9]+)</red><green>([0-9]+)</green><blue>([0-9]+)</blue>")
    math(EXPR colour "(${CMAKE_MATCH_1} << 16) | (${CMAKE_MATCH_2} << 8) | ${CMAKE_MATCH_3}" OUTPUT_FORMAT HEXADECIMAL)
  endif()
  set(${out} ${colour} PARENT_SCOPE)
endfunction()

property_rect("${window}" window_rect)
property_string("${window}" windowTitle title)
property_string("${window}" toolTip hint)
property_string("${window}" accessibleDescription window_description)
if(NOT window MATCHES "<property name=\"fontFaces\" stdset=\"0\"><stringlist>(.*)</stringlist>")
  message(FATAL_ERROR "no fontFaces in the window")
endif()
string(REGEX MATCHALL "<string[^>]*>[^<]+</string>" faces "${CMAKE_MATCH_1}")
list(TRANSFORM faces REPLACE "<string[^>]*>([^<]+)</string>" "HORVANDE_TEXT(\"\\1\")")
list(JOIN faces ", " faces)
if(NOT window MATCHES "<property name=\"fontPixelHeight\" stdset=\"0\"><number>([0-9]+)</number>")
  message(FATAL_ERROR "no fontPixelHeight in the window")
endif()
set(font_height ${CMAKE_MATCH_1})

# The tab order, from the <tabstops> list at the end.
string(REGEX MATCHALL "<tabstop>[A-Za-z0-9]+</tabstop>" tabstops "${ui}")
list(TRANSFORM tabstops REPLACE "</?tabstop>" "")

set(rows "")
set(labels "")
foreach(piece IN LISTS pieces)
  if(NOT piece MATCHES "^class=\"([^\"]+)\" name=\"([A-Za-z]+)([0-9]+)\"")
    continue()
  endif()
  set(kind ${CMAKE_MATCH_2})
  set(number ${CMAKE_MATCH_3})
  set(name ${kind}${number})
  property_rect("${piece}" rect)
  property_string("${piece}" text caption)
  role_colour("${piece}" Base colour)
  role_colour("${piece}" Text text_colour)
  property_bool("${piece}" visible true shown)
  property_bool("${piece}" readOnly false readonly)
  property_bool("${piece}" showHint true hinted)
  property_string("${piece}" buddy buddy)
  property_string("${piece}" accessibleName accessible_name)
  property_string("${piece}" accessibleDescription accessible_description)
  list(FIND tabstops ${name} tab)
  set(row "    {HORVANDE_TEXT(\"${name}\"), ${caption}, ${buddy}, ${accessible_name}, ${accessible_description}, {${rect}}, ${colour}, ${text_colour}, window::ControlKind::k${kind}, ${number}, ${tab}, ${shown}, ${readonly}, ${hinted}},\n")
  # In the order a front end creates them, which is the order its keyboard
  # walks: tab stops first, in order, each just after the label that names
  # it (a screen reader on Windows names an edit by the label created
  # before it); then the other labels.
  set(place -1)
  set(side b)
  if(tab GREATER_EQUAL 0)
    set(place ${tab})
  elseif(piece MATCHES "<property name=\"buddy\"><cstring>([A-Za-z0-9]+)</cstring>")
    list(FIND tabstops ${CMAKE_MATCH_1} place)
    set(side a)
  endif()
  if(place GREATER_EQUAL 0)
    string(LENGTH "00${place}" length)
    math(EXPR start "${length} - 3")
    string(SUBSTRING "00${place}" ${start} 3 key)
    list(APPEND rows "${key}${side}${row}")
  else()
    string(APPEND labels "${row}")
  endif()
endforeach()
list(SORT rows)
list(TRANSFORM rows REPLACE "^[0-9][0-9][0-9][ab]" "")
list(JOIN rows "" rows)

file(WRITE ${OUT}.new "// Made from window/Unit1.ui by window/LayoutFromUi.cmake at build time;
// included as window/FormLayout.h says.
inline constexpr Char kWindowTitle[] = ${title};
inline constexpr Char kHint[] = ${hint};
inline constexpr Char kWindowDescription[] = ${window_description};
// Where the window opens, and its client area.
inline constexpr window::Rect kWindowRect = {${window_rect}};
// The window's font, used by every control: the first of these faces that
// is installed, with characters this many pixels high at 96 dpi.
inline constexpr const Char* kFontFaces[] = {${faces}};
inline constexpr int kFontPixelHeight = ${font_height};
// In creation order: the tab stops in tab order, each after its label,
// then the other labels.
inline constexpr window::ControlLayout<Char> kControls[] = {
${rows}${labels}};
")
# Rewritten only when it changes, so that nothing rebuilds for nothing.
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)

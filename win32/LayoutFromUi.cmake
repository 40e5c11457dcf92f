# Turns the window's stored layout (window/Unit1.ui, which Qt's uic also
# reads) into the Win32 window's control table, so that the layout lives in
# one place. Run as: cmake -DUI=<Unit1.ui> -DOUT=<Unit1Layout.inc> -P LayoutFromUi.cmake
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

function(property_string text name out)
  if(text MATCHES "<property name=\"${name}\"><string[^>]*>([^<]*)</string>")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

property_rect("${window}" window_rect)
property_string("${window}" windowTitle title)
property_string("${window}" toolTip hint)
property_string("${window}" accessibleDescription window_description)

# The tab order, from the <tabstops> list at the end.
string(REGEX MATCHALL "<tabstop>[A-Za-z0-9]+</tabstop>" tabstops "${ui}")
list(TRANSFORM tabstops REPLACE "</?tabstop>" "")

set(rows "")
set(labels "")
foreach(piece IN LISTS pieces)
  if(NOT piece MATCHES "^class=\"([^\"]+)\" name=\"([A-Za-z]+)([0-9]+)\"")
    continue()
  endif()
  set(class ${CMAKE_MATCH_1})
  set(kind ${CMAKE_MATCH_2})
  set(number ${CMAKE_MATCH_3})
  set(name ${kind}${number})
  property_rect("${piece}" rect)
  property_string("${piece}" text caption)
  # The base colour of a coloured field, as 0xRRGGBB, or -1.
  set(colour -1)
  if(piece MATCHES "role=\"Base\"><brush brushstyle=\"SolidPattern\"><color alpha=\"255\"><red>([0-9]+)</red><green>([0-9]+)</green><blue>([0-9]+)</blue>")
    math(EXPR colour "(${CMAKE_MATCH_1} << 16) | (${CMAKE_MATCH_2} << 8) | ${CMAKE_MATCH_3}" OUTPUT_FORMAT HEXADECIMAL)
  endif()
  set(shown true)
  if(piece MATCHES "<property name=\"visible\"><bool>false</bool>")
    set(shown false)
  endif()
  set(readonly false)
  if(piece MATCHES "<property name=\"readOnly\"><bool>true</bool>")
    set(readonly true)
  endif()
  property_string("${piece}" accessibleName accessible_name)
  property_string("${piece}" accessibleDescription accessible_description)
  list(FIND tabstops ${name} tab)
  set(row "    {L\"${name}\", ControlKind::k${kind}, ${number}, L\"${caption}\", {${rect}}, ${tab}, ${shown}, ${readonly}, ${colour}, L\"${accessible_name}\", L\"${accessible_description}\"},\n")
  # Windows walks the tab order in creation order: tab stops first, in
  # order, each just after the label that names it (a screen reader names
  # an edit by the label created before it); then the other labels.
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

file(WRITE ${OUT}.new "// Made from window/Unit1.ui by win32/LayoutFromUi.cmake at build time.
inline constexpr wchar_t kWindowTitle[] = L\"${title}\";
inline constexpr wchar_t kHint[] = L\"${hint}\";
inline constexpr wchar_t kWindowDescription[] = L\"${window_description}\";
inline constexpr Rect kWindowRect = {${window_rect}};
// In creation order: the tab stops in tab order, each after its label,
// then the other labels.
inline constexpr ControlLayout kControls[] = {
${rows}${labels}};
")
# Rewritten only when it changes, so that nothing rebuilds for nothing.
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)

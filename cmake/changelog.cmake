# The latest entry of doc/changelog: its version must be the project's, and
# its date, as YYYY-MM-DD, is SWAP_DEMO_DATE.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/doc/changelog)
file(STRINGS ${PROJECT_SOURCE_DIR}/doc/changelog swap_demo_changelog_head
    LIMIT_COUNT 1)
string(REPLACE "." "\\." swap_demo_version_pattern "${PROJECT_VERSION}")
if(NOT swap_demo_changelog_head MATCHES
        "^swap-demo \\(${swap_demo_version_pattern}\\) ")
    message(FATAL_ERROR "doc/changelog begins with no entry for ${PROJECT_VERSION}.")
endif()
file(STRINGS ${PROJECT_SOURCE_DIR}/doc/changelog swap_demo_changelog_trailer
    REGEX "^ -- " LIMIT_COUNT 1)
if(NOT swap_demo_changelog_trailer MATCHES
        "  [A-Z][a-z][a-z], +([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
    message(FATAL_ERROR "doc/changelog: the latest entry has no date as "
        "Debian writes it (Mon, 21 Dec 2026 12:00:00 +0000).")
endif()
set(swap_demo_year ${CMAKE_MATCH_3})
set(swap_demo_day ${CMAKE_MATCH_1})
set(swap_demo_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND swap_demo_months ${CMAKE_MATCH_2} swap_demo_month)
math(EXPR swap_demo_month "${swap_demo_month} + 1")
math(EXPR swap_demo_day "${swap_demo_day}")
string(REGEX REPLACE "^([0-9])$" "0\\1" swap_demo_month "${swap_demo_month}")
string(REGEX REPLACE "^([0-9])$" "0\\1" swap_demo_day "${swap_demo_day}")
set(SWAP_DEMO_DATE "${swap_demo_year}-${swap_demo_month}-${swap_demo_day}")

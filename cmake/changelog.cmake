# The latest entry of doc/changelog, read here and only here: its version
# must be the project's; its date, as YYYY-MM-DD, is SWAP_DEMO_DATE, and as
# seconds since 1970, SWAP_DEMO_CHANGELOG_EPOCH (the packages' time stamps).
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
set(swap_demo_date_pattern "^ -- .*  [A-Z][a-z][a-z], +([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
string(APPEND swap_demo_date_pattern
    "([0-9]+):([0-9]+):([0-9]+) ([-+])([0-9][0-9])([0-9][0-9])$")
if(NOT swap_demo_changelog_trailer MATCHES "${swap_demo_date_pattern}")
    message(FATAL_ERROR "doc/changelog: the latest entry has no date as "
        "Debian writes it (Mon, 21 Dec 2026 12:00:00 +0000).")
endif()
set(swap_demo_index 0)
foreach(field day month year hour minute second sign zone_hours zone_minutes)
    math(EXPR swap_demo_index "${swap_demo_index} + 1")
    set(swap_demo_${field} "${CMAKE_MATCH_${swap_demo_index}}")
endforeach()
foreach(field day year hour minute second zone_hours zone_minutes)
    string(REGEX REPLACE "^0+([0-9])" "\\1" swap_demo_${field} "${swap_demo_${field}}")
endforeach()
set(swap_demo_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND swap_demo_months ${swap_demo_month} swap_demo_month)
math(EXPR swap_demo_month_number "${swap_demo_month} + 1" OUTPUT_FORMAT DECIMAL)
string(REGEX REPLACE "^([0-9])$" "0\\1" swap_demo_mm "${swap_demo_month_number}")
string(REGEX REPLACE "^([0-9])$" "0\\1" swap_demo_dd "${swap_demo_day}")
set(SWAP_DEMO_DATE "${swap_demo_year}-${swap_demo_mm}-${swap_demo_dd}")
# Days from 1970-01-01 to the date, in the proleptic Gregorian calendar,
# counted in years that begin on 1 March, so that February comes last.
set(swap_demo_march_year ${swap_demo_year})
if(swap_demo_month LESS 2)
    math(EXPR swap_demo_march_year "${swap_demo_year} - 1")
endif()
math(EXPR swap_demo_days "${swap_demo_march_year} * 365 + ${swap_demo_march_year} / 4
    - ${swap_demo_march_year} / 100 + ${swap_demo_march_year} / 400
    + (153 * ((${swap_demo_month} + 10) % 12) + 2) / 5 + ${swap_demo_day} - 1 - 719468")
math(EXPR SWAP_DEMO_CHANGELOG_EPOCH "${swap_demo_days} * 86400 + ${swap_demo_hour} * 3600
    + ${swap_demo_minute} * 60 + ${swap_demo_second}
    - (${swap_demo_sign}1) * (${swap_demo_zone_hours} * 3600 + ${swap_demo_zone_minutes} * 60)")

# Writes the desktop entry and the AppStream metainfo from their templates, with the app's
# name, generic name and summary in every language of the phrase table. Run in script mode:
#   cmake -DPHRASES=... -DDESKTOP_TEMPLATE=... -DDESKTOP_FILE=... -DMETAINFO_TEMPLATE=...
#         -DMETAINFO_FILE=... -DAPP_VERSION=... -DRELEASE_DATE=... -DHOMEPAGE=...
#         -DSCREENSHOT_URL=... -DAPPSTREAM_ID=... -DDEVELOPER_NAME=... -P WriteDesktopFiles.cmake

# Locale codes of the phrase table's languages; English is the untranslated default.
set(LOCALE_German de)
set(LOCALE_French fr)
set(LOCALE_Spanish es)
set(LOCALE_Italian it)
set(LOCALE_Russian ru)
set(LOCALE_Chinese zh_CN)
set(LOCALE_Japanese ja)

file(READ "${PHRASES}" phrases)

function(phrase_text out key language)
    string(JSON text ERROR_VARIABLE error GET "${phrases}" phrases ${key} ${language})
    if(error)
        message(FATAL_ERROR "${PHRASES}: no ${language} text for ${key}: ${error}")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(xml_escaped out text)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Sets APP_<KEY> to the English text, and <KEY>_DESKTOP / <KEY>_XML to the translated lines
# of the desktop entry (`field[locale]=text`) and of the metainfo (`<element xml:lang>`).
function(translations key field element)
    phrase_text(english ${key} English)
    set(desktop "")
    set(xml "")
    string(JSON count LENGTH "${phrases}" languages)
    math(EXPR last "${count} - 1")
    foreach(index RANGE ${last})
        string(JSON language GET "${phrases}" languages ${index})
        if(language STREQUAL "English")
            continue()
        endif()
        if(NOT DEFINED LOCALE_${language})
            message(FATAL_ERROR "${PHRASES}: no locale code known for the language ${language}")
        endif()
        phrase_text(text ${key} ${language})
        xml_escaped(escaped "${text}")
        string(APPEND desktop "${field}[${LOCALE_${language}}]=${text}\n")
        string(APPEND xml "  <${element} xml:lang=\"${LOCALE_${language}}\">${escaped}</${element}>\n")
    endforeach()
    xml_escaped(escaped "${english}")
    string(REGEX REPLACE "\n$" "" desktop "${desktop}")
    string(REGEX REPLACE "\n$" "" xml "${xml}")
    set(APP_${key}_TEXT "${english}" PARENT_SCOPE)
    set(APP_${key}_XML_TEXT "${escaped}" PARENT_SCOPE)
    set(${key}_DESKTOP "${desktop}" PARENT_SCOPE)
    set(${key}_XML "${xml}" PARENT_SCOPE)
endfunction()

translations(AppTitle Name name)
translations(AppGenericName GenericName name)
translations(AppSummary Comment summary)

set(APP_NAME "${APP_AppTitle_TEXT}")
set(APP_GENERIC_NAME "${APP_AppGenericName_TEXT}")
set(APP_SUMMARY "${APP_AppSummary_TEXT}")
set(NAME_TRANSLATIONS "${AppTitle_DESKTOP}")
set(GENERIC_NAME_TRANSLATIONS "${AppGenericName_DESKTOP}")
set(COMMENT_TRANSLATIONS "${AppSummary_DESKTOP}")
configure_file("${DESKTOP_TEMPLATE}" "${DESKTOP_FILE}" @ONLY)

set(APP_NAME "${APP_AppTitle_XML_TEXT}")
set(APP_SUMMARY "${APP_AppSummary_XML_TEXT}")
set(NAME_TRANSLATIONS "${AppTitle_XML}")
set(SUMMARY_TRANSLATIONS "${AppSummary_XML}")
configure_file("${METAINFO_TEMPLATE}" "${METAINFO_FILE}" @ONLY)

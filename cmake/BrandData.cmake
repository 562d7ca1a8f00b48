# What of the install data is one brand's alone. Both brands' examples and manuals live in install/
# (the tools write them there); each brand's program folder takes only its own: the other brand's
# project files (an example folder holds one of each brand), the maker's LCD remote examples (the
# partner program has no LCD remotes) and the other brand's manuals. The patterns are globbing
# patterns of file and folder names, as install(DIRECTORY) and file(COPY) take them; they all lie in
# the folders OLV_BRAND_DATA_FOLDERS.
set(OLV_BRAND_DATA_FOLDERS Example DOC)

function(olv_brand_excluded_data brand out)
  if(brand STREQUAL "maker")
    set(patterns "*.lmirprj" "Olvanta使用手册*.pdf" "红外线(IR)遥控器理论知识库*.pdf")
  else()
    set(patterns "*.ovirprj" "LCD type remote controller" "Olvanta User's Guide*.pdf"
                 "Infrared Remote Controller Knowledge base*.pdf")
  endif()
  set(${out} ${patterns} PARENT_SCOPE)
endfunction()

# PATTERN <pattern> EXCLUDE for each of the brand's excluded patterns.
function(olv_brand_exclude_arguments brand out)
  olv_brand_excluded_data(${brand} patterns)
  set(arguments "")
  foreach(pattern IN LISTS patterns)
    list(APPEND arguments PATTERN "${pattern}" EXCLUDE)
  endforeach()
  set(${out} ${arguments} PARENT_SCOPE)
endfunction()

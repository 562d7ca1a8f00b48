# Copies the install data into a brand's program folder: cmake -DSOURCE=<install> -DDESTINATION=<folder>
# -DBRAND=<brand> -P CopyInstallData.cmake. The brand's data folders are made afresh, so that nothing
# of the other brand stays from an earlier copy.
include(${CMAKE_CURRENT_LIST_DIR}/BrandData.cmake)
olv_brand_exclude_arguments(${BRAND} excludes)
foreach(folder IN LISTS OLV_BRAND_DATA_FOLDERS)
  file(REMOVE_RECURSE ${DESTINATION}/${folder})
endforeach()
file(COPY ${SOURCE}/ DESTINATION ${DESTINATION} ${excludes})

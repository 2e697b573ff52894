#pragma once

// Every icon the application draws: its name in the code and the SVG it is
// drawn from. MATERIAL names an icon of Google's Material icons in their
// outlined style (the npm package @material-design-icons/svg); OWN names one
// of ours in resources/icons/, drawn in the same style where Material has
// none. The build compiles exactly these files into the program: it reads
// this list (src/CMakeLists.txt), so add a line here to use another icon.
#define KORVANI_ICONS(MATERIAL, OWN) \
    MATERIAL(email, "email") \
    MATERIAL(lock, "lock") \
    MATERIAL(lockOpen, "lock_open") \
    MATERIAL(lockReset, "lock_reset") \
    MATERIAL(eye, "visibility") \
    MATERIAL(eyeOff, "visibility_off") \
    MATERIAL(arrowBack, "arrow_back") \
    MATERIAL(errorOutline, "error_outline") \
    MATERIAL(pin, "pin") \
    MATERIAL(update, "update") \
    MATERIAL(brokenImage, "broken_image") \
    MATERIAL(deleteForever, "delete_forever") \
    MATERIAL(pencil, "edit") \
    OWN(eraser, "eraser") \
    MATERIAL(pointingHand, "touch_app") \
    MATERIAL(lasso, "highlight_alt") \
    MATERIAL(openHand, "pan_tool") \
    MATERIAL(lineWeight, "line_weight") \
    MATERIAL(gridPage, "grid_on") \
    MATERIAL(ruledPage, "article") \
    MATERIAL(blankPage, "insert_drive_file") \
    MATERIAL(zoomOut, "zoom_out") \
    MATERIAL(zoomIn, "zoom_in") \
    MATERIAL(undo, "undo") \
    MATERIAL(redo, "redo") \
    MATERIAL(bin, "delete") \
    MATERIAL(cross, "close") \
    MATERIAL(copy, "content_copy") \
    MATERIAL(add, "add") \
    MATERIAL(addBox, "add_box") \
    MATERIAL(arrowForward, "arrow_forward") \
    MATERIAL(upload, "file_upload") \
    MATERIAL(label, "label") \
    MATERIAL(image, "image") \
    MATERIAL(info, "info") \
    MATERIAL(sparkle, "auto_awesome") \
    MATERIAL(refresh, "refresh") \
    MATERIAL(assignment, "assignment") \
    MATERIAL(trophy, "emoji_events") \
    MATERIAL(thumbUp, "thumb_up") \
    MATERIAL(starHalf, "star_half") \
    MATERIAL(share, "share") \
    MATERIAL(lightbulb, "lightbulb") \
    MATERIAL(errorFilled, "error") \
    MATERIAL(quiz, "quiz") \
    MATERIAL(dragIndicator, "drag_indicator") \
    MATERIAL(calculate, "calculate") \
    MATERIAL(play, "play_arrow") \
    MATERIAL(barChart, "bar_chart") \
    MATERIAL(checkCircle, "check_circle") \
    MATERIAL(uploadFile, "upload_file") \
    MATERIAL(cloudUpload, "cloud_upload") \
    MATERIAL(helpOutline, "help_outline") \
    MATERIAL(preview, "preview") \
    MATERIAL(dropDown, "expand_more") \
    MATERIAL(checkBox, "check_box") \
    MATERIAL(checkBoxBlank, "check_box_outline_blank") \
    MATERIAL(radioOn, "radio_button_checked") \
    MATERIAL(radioOff, "radio_button_unchecked") \
    MATERIAL(volumeOff, "volume_off") \
    MATERIAL(volumeUp, "volume_up") \
    MATERIAL(volumeDown, "volume_down") \
    MATERIAL(mic, "mic") \
    MATERIAL(micNone, "mic_none") \
    MATERIAL(moreVert, "more_vert") \
    MATERIAL(send, "send") \
    MATERIAL(person, "person") \
    MATERIAL(adminPanel, "admin_panel_settings") \
    MATERIAL(dashboard, "dashboard") \
    MATERIAL(people, "people") \
    MATERIAL(closedBook, "book") \
    MATERIAL(classroom, "class") \
    MATERIAL(desktop, "desktop_windows") \
    MATERIAL(lightMode, "light_mode") \
    MATERIAL(darkMode, "dark_mode") \
    MATERIAL(chat, "chat") \
    MATERIAL(logout, "logout") \
    MATERIAL(stopCircle, "stop_circle") \
    MATERIAL(warning, "warning_amber") \
    MATERIAL(analytics, "analytics") \
    MATERIAL(timer, "timer") \
    MATERIAL(grading, "grading") \
    MATERIAL(functions, "functions") \
    MATERIAL(check, "check") \
    MATERIAL(playCircle, "play_circle") \
    MATERIAL(slideshow, "slideshow") \
    MATERIAL(assignmentDone, "assignment_turned_in") \
    MATERIAL(addTask, "add_task") \
    MATERIAL(book, "menu_book") \
    MATERIAL(topic, "topic") \
    MATERIAL(subTopicArrow, "subdirectory_arrow_right") \
    MATERIAL(listView, "view_list") \
    MATERIAL(gridView, "grid_view") \
    MATERIAL(calendar, "calendar_today") \
    MATERIAL(editCalendar, "edit_calendar") \
    MATERIAL(chevronRight, "chevron_right") \
    MATERIAL(chevronLeft, "chevron_left") \
    MATERIAL(swipe, "swipe") \
    MATERIAL(expandLess, "expand_less")

# Build-speed settings. None of them changes what is built, only how fast: a cold test build
# compiles about 600 files and links about 70 programs on a small machine.

# lld links the sanitized test programs several times faster than the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" ORVO_HAVE_LLD)
if(ORVO_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
endif()

# Precompiled headers: every file of a layer parses the same Qt and QCoro headers, which cost more
# than our own code. One header set per layer, built once and reused by the targets on that layer
# (reuse needs identical compiler flags, which orvo_target_defaults gives every target).
set(ORVO_PCH_CORE <QByteArray> <QHash> <QJsonArray> <QJsonDocument> <QJsonObject> <QList>
                  <QNetworkAccessManager> <QNetworkReply> <QObject> <QPointer> <QString>
                  <QStringList> <QUrl> <QCoroTask>)
set(ORVO_PCH_UI ${ORVO_PCH_CORE} <QAbstractButton> <QApplication> <QColor> <QEvent> <QHBoxLayout>
                <QImage> <QLabel> <QLineEdit> <QMouseEvent> <QPainter> <QPainterPath>
                <QScrollArea> <QTimer> <QVBoxLayout> <QWidget>)
set(ORVO_PCH_TEST ${ORVO_PCH_UI} <QSignalSpy> <QtTest>)

option(ORVO_PCH "Precompile the Qt and QCoro headers" ON)

# orvo_precompile(target core|ui|test) gives the target its layer's own precompiled header.
function(orvo_precompile target layer)
    if(NOT ORVO_PCH)
        return()
    endif()
    string(TOUPPER ${layer} upper)
    target_precompile_headers(${target} PRIVATE ${ORVO_PCH_${upper}})
endfunction()

# orvo_reuse_precompiled(target from) lets the target use another target's precompiled header.
# A test program includes its own moc output, so the file AUTOMOC adds to it is empty; loading
# the large header for that file alone would cost more than a second per program.
function(orvo_reuse_precompiled target from)
    if(ORVO_PCH)
        target_precompile_headers(${target} REUSE_FROM ${from})
        get_target_property(binary_dir ${target} BINARY_DIR)
        set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp
                                    TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
endfunction()

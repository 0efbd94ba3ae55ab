#pragma once

#include <QFont>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <chrono>
#include <optional>
#include <utility>

#include "archive/ArchiveLock.h"

class QWidget;

namespace orvex {

class KeyStore;

// What the windows ask of the desktop: file and font choices, message boxes, numbers and
// texts, the browser, other programs, the program's folders and its settings. The real window
// uses Qt's classes; tests answer through fakes.

struct MessageRequest {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // Captions of buttons in place of the platform's own, where the question needs its own
    // words or access keys ("&Save"); the answer is still the button's standard value.
    QList<std::pair<QMessageBox::StandardButton, QString>> captions = {};
    // A further sentence under the text, as the box's informative text; empty for none.
    QString detail{};
};

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual QMessageBox::StandardButton Show(QWidget* parent, const MessageRequest& request) = 0;
};

// A file dialog's request. filters are Qt name filters ("Fonts (*.ldc)").
struct FileRequest {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    QString fileName;  // the name the dialog opens with
    QStringList filters;
    QString title;   // the dialog's caption; empty for the platform's own
    int filter = 0;  // the index in filters of the one selected when the dialog opens
};

// What the user chose in a file dialog.
struct FileChoice {
    QString path;    // the file's full path
    int filter = 0;  // the index in the request's filters of the one shown at the end
};

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // The chosen file, or nothing when the user cancelled.
    virtual std::optional<FileChoice> ChooseFile(QWidget* parent, const FileRequest& request) = 0;
};

class FontDialogService {
public:
    virtual ~FontDialogService() = default;
    // The chosen font, or nothing when the user cancelled.
    virtual std::optional<QFont> ChooseFont(QWidget* parent) = 0;
};

class UrlService {
public:
    virtual ~UrlService() = default;
    virtual void Open(const QUrl& address) = 0;
};

class ProgramService {
public:
    virtual ~ProgramService() = default;
    // The full path of the first of the programs found on the search path, or empty.
    virtual QString Find(const QStringList& programNames) = 0;
    // Starts a program on its own; false when it could not be started.
    virtual bool Start(const QString& program, const QStringList& arguments) = 0;
};

// The folders the program keeps its working files in.
class FolderService {
public:
    virtual ~FolderService() = default;
    // The folder of the program itself.
    virtual QString ProgramFolder() = 0;
    // The user's folder for temporary files.
    virtual QString TempFolder() = 0;
    // The folder of the user's own state of the program, where the unsaved changes of every
    // window are kept for recovery.
    virtual QString StateFolder() = 0;
};

// A question of whole numbers: each field has its label, its range and the value it opens
// with.
struct NumberField {
    QString label;  // with its access key: "&Left:"
    int minimum = 0;
    int maximum = 0;
    int value = 0;
};

struct NumbersRequest {
    QString title;
    QString text;  // the question above the fields
    QList<NumberField> fields;
};

// A question of one line of text.
struct TextRequest {
    QString title;
    QString label;  // with its access key: "&Code:"
    QString text;   // the text the box opens with
};

class InputService {
public:
    virtual ~InputService() = default;
    // The numbers, one per field and each in its range, or nothing when the user cancelled.
    virtual std::optional<QList<int>> AskNumbers(QWidget* parent,
                                                 const NumbersRequest& request) = 0;
    // The text typed, or nothing when the user cancelled.
    virtual std::optional<QString> AskText(QWidget* parent, const TextRequest& request) = 0;
};

// The settings the program keeps between runs, each a text under a key.
class SettingsService {
public:
    virtual ~SettingsService() = default;
    // The value stored under the key, or an empty text when there is none.
    virtual QString Value(const QString& key) = 0;
    virtual void SetValue(const QString& key, const QString& value) = 0;
};

struct Platform {
    MessageService& messages;
    FileDialogService& files;
    FontDialogService& fonts;
    UrlService& urls;
    ProgramService& programs;
    FolderService& folders;
    // The settings the About box reads in place of a registry.
    KeyStore& keys;
    // What the windows remember between runs.
    SettingsService& settings;
    // Numbers and texts the commands ask for.
    InputService& inputs;
    // How long a save into an archive waits for another program's save into it to end.
    std::chrono::milliseconds archiveLockWait = kArchiveLockWait;
};

// Every service but the key store in one object, as the real desktop and the tests' fake
// desktop each are.
class DesktopServices : public MessageService,
                        public FileDialogService,
                        public FontDialogService,
                        public UrlService,
                        public ProgramService,
                        public FolderService,
                        public SettingsService,
                        public InputService {
protected:
    // The platform of these services, with its keys in `keys`.
    Platform PlatformWith(KeyStore& keys) {
        return Platform{*this, *this, *this, *this, *this, *this, keys, *this, *this};
    }
};

}  // namespace orvex

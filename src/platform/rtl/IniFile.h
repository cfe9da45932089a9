#pragma once
// Ini files with the platform's semantics: sections and keys compare without regard
// to case (umlauts included; files are CP1252), lines, comments and order that a write
// does not touch stay as they were, a new key goes to the end of its section.
// TIniFile reads and writes the file on every call, so another object's or process's
// write is seen at once, and every write reaches the disk (temporary file and rename)
// before the call returns. TMemIniFile reads once and writes on UpdateFile.

#include <memory>
#include <string>
#include <string_view>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringList.h"

namespace rtl {

class IniDocument;

class TCustomIniFile {
  public:
    explicit TCustomIniFile(std::string fileName) : fileName_(std::move(fileName)) {}
    virtual ~TCustomIniFile() = default;
    const std::string& FileName() const { return fileName_; }

    virtual std::string ReadString(std::string_view section, std::string_view ident,
                                   std::string_view def) = 0;
    // Raises EIniFileException when the file cannot be written.
    virtual void WriteString(std::string_view section, std::string_view ident, std::string_view value) = 0;
    virtual void ReadSection(std::string_view section, TStringList& keys) = 0;
    virtual void ReadSections(TStringList& sections) = 0;
    virtual void ReadSectionValues(std::string_view section, TStringList& lines) = 0;
    virtual void EraseSection(std::string_view section) = 0;
    virtual void DeleteKey(std::string_view section, std::string_view ident) = 0;
    virtual void UpdateFile() = 0;

    // Decimal or "0x" hex; the default for anything else.
    virtual int ReadInteger(std::string_view section, std::string_view ident, int def);
    virtual void WriteInteger(std::string_view section, std::string_view ident, int value);
    // Stored as "1"/"0"; read as an integer, true when not 0.
    virtual bool ReadBool(std::string_view section, std::string_view ident, bool def);
    virtual void WriteBool(std::string_view section, std::string_view ident, bool value);
    // The float text of the format settings; the default when the text is no number.
    virtual double ReadFloat(std::string_view section, std::string_view ident, double def);
    virtual void WriteFloat(std::string_view section, std::string_view ident, double value);
    // German short date and long time; malformed text reads as the default.
    virtual TDateTime ReadDateTime(std::string_view section, std::string_view ident, TDateTime def);
    virtual void WriteDateTime(std::string_view section, std::string_view ident, TDateTime value);
    virtual TDateTime ReadDate(std::string_view section, std::string_view ident, TDateTime def);
    virtual void WriteDate(std::string_view section, std::string_view ident, TDateTime value);

    // A section exists when it has at least one key.
    bool SectionExists(std::string_view section);
    bool ValueExists(std::string_view section, std::string_view ident);

  protected:
    std::string fileName_;
};

class TIniFile : public TCustomIniFile {
  public:
    explicit TIniFile(std::string fileName) : TCustomIniFile(std::move(fileName)) {}

    std::string ReadString(std::string_view section, std::string_view ident, std::string_view def) override;
    void WriteString(std::string_view section, std::string_view ident, std::string_view value) override;
    void ReadSection(std::string_view section, TStringList& keys) override;
    void ReadSections(TStringList& sections) override;
    void ReadSectionValues(std::string_view section, TStringList& lines) override;
    void EraseSection(std::string_view section) override;
    void DeleteKey(std::string_view section, std::string_view ident) override;
    void UpdateFile() override {}
    // Replaces the keys of a section by `lines` (key=value) in one write.
    void ReplaceSection(std::string_view section, const TStringList& lines);

  private:
    IniDocument Load() const;
    void Save(const IniDocument& doc);
};

class TMemIniFile : public TCustomIniFile {
  public:
    // Reads the file once (a missing file is an empty one).
    explicit TMemIniFile(std::string fileName);
    ~TMemIniFile() override;

    std::string ReadString(std::string_view section, std::string_view ident, std::string_view def) override;
    void WriteString(std::string_view section, std::string_view ident, std::string_view value) override;
    void ReadSection(std::string_view section, TStringList& keys) override;
    void ReadSections(TStringList& sections) override;
    void ReadSectionValues(std::string_view section, TStringList& lines) override;
    void EraseSection(std::string_view section) override;
    void DeleteKey(std::string_view section, std::string_view ident) override;
    // Replaces the keys of a section by `lines` (key=value), in place.
    void ReplaceSection(std::string_view section, const TStringList& lines);
    // Writes the whole content atomically; EIniFileException on failure.
    void UpdateFile() override;
    void Clear();
    // The content as lines, and replaced from lines.
    void GetStrings(TStringList& lines) const;
    void SetStrings(const TStringList& lines);
    // Points the object at another file, optionally re-reading it.
    void Rename(std::string fileName, bool reload);

  private:
    std::unique_ptr<IniDocument> doc_;
};

}  // namespace rtl

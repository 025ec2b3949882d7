// Saving and copying the picture of the drawing panel.
#include <wx/bitmap.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/imagpng.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>

#include "app/kvlMyFrame.h"
#include "gui/FileWriting.h"
#include "gui/SaveDialog.h"
#include "gui/Texts.h"
#include "model/Caption.h"
#include "model/PictureFile.h"
#include "plot/DataExport.h"
#include "plot/DataWorkbook.h"
#include "gui/PlotPrimitives.h"
#include "plot/PngEncoder.h"
#include "plot/ReferenceTrace.h"
#include "plot/SvgWriter.h"

namespace {

constexpr int kCaptionMargin = 6;
const char kCaptionSeparator[] = "    ";
constexpr Rgb kCaptionColour = MakeRgb(0, 0, 0);
// The longest line of a path in a message, in characters.
constexpr std::size_t kMessagePathWidth = 60;

std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str().data());
}

// The caption for a picture of the given width, laid out in the panel's font,
// with the reference drawn in the picture (null for none).
CaptionLayout LayoutCaption(const wxFont& font, DemoKind demo, const ReferenceTrace* reference,
                            int width)
{
    wxBitmap scratch(1, 1);
    wxMemoryDC dc(scratch);
    dc.SetFont(font);
    CaptionLayout layout;
    layout.margin = kCaptionMargin;
    // The settings, the model, the measurements (as the measurements row
    // writes them, shown or not) and the reference drawn in the picture.
    layout.lines = WrapCaptionGroups(
        PictureCaption(CaptureParameters(), demo, TrUtf8, reference, TrPluralUtf8),
        kCaptionSeparator, width - 2 * kCaptionMargin,
        [&dc](const std::string& text) { return dc.GetTextExtent(wxString::FromUTF8(text)).x; });
    wxCoord w = 0, h = 0, descent = 0;
    dc.GetTextExtent(wxString::FromUTF8("ÁÉgjpy|"), &w, &h, &descent);
    layout.lineHeight = h;
    layout.ascent = h - descent;
    layout.fontSize = wxRound(font.GetFractionalPointSize() * dc.GetPPI().y / 72.0);
    return layout;
}

// The caption band drawn in the font on the background.
PixelCanvas CaptionBand(const CaptionLayout& layout, const wxFont& font, int width,
                        const wxColour& background)
{
    const int height = CaptionBandHeight(layout);
    if (height <= 0 || width <= 0)
        return PixelCanvas();
    wxBitmap band(width, height, 24);
    {
        wxMemoryDC dc(band);
        dc.SetBackground(wxBrush(background));
        dc.Clear();
        dc.SetFont(font);
        dc.SetTextForeground(ColourOf(kCaptionColour));
        int top = layout.margin;
        for (const std::string& line : layout.lines) {
            dc.DrawText(wxString::FromUTF8(line), layout.margin, top);
            top += layout.lineHeight;
        }
    }
    return CanvasOf(band.ConvertToImage());
}

// The bytes of a file's name (UTF-8 where the name is not stored as bytes).
std::string NameBytes(const wxString& path)
{
    return FileSystemName(path).value_or(Utf8(path));
}

// Says that the picture was not saved, and why. The path comes in lines
// short enough for the box to fit the screen, each byte that is not UTF-8
// shown as a replacement character.
void TellNotSaved(wxWindow* parent, const wxString& path, const WriteResult& result)
{
    wxString shown;
    for (wxUniChar c : path)
        shown += c.GetValue() >= 0x100000 ? wxUniChar(0xFFFD) : c;
    shown = wxString::FromUTF8(PathInLines(Utf8(shown), kMessagePathWidth));
    wxMessageBox(wxString::Format(Tr("Obrázek se nepodařilo uložit do souboru\n%s"), shown) +
                     "\n\n" + WriteFailureText(result),
                 Tr("Uložit obrázek"), wxOK | wxICON_ERROR, parent);
}

}  // namespace

wxImage kvlMyFrame::PanelPicture()
{
    const wxSize size = m_drawPanel->GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return wxImage();
    wxBitmap bitmap(size);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(m_drawPanel->GetBackgroundColour());
        m_drawPanel->Draw(dc);
    }
    return bitmap.ConvertToImage();
}

bool kvlMyFrame::SavePicture(const wxString& path)
{
    const DemoKind demo = DemonstrationShown();
    const PictureFormat format = PictureTargetFor(NameBytes(path), PictureFormat::Png).format;
    const wxImage shown = PanelPicture();
    const wxFont font = m_drawPanel->GetFont();
    const wxColour background = m_drawPanel->GetBackgroundColour();

    std::string bytes;
    if (shown.IsOk()) {
        const int width = shown.GetWidth(), height = shown.GetHeight();
        const CaptionLayout caption = LayoutCaption(font, demo, m_drawPanel->Reference(), width);
        if (format == PictureFormat::Png) {
            const PixelCanvas band = CaptionBand(caption, font, width, background);
            PixelCanvas picture(width, height + band.Height(), 0);
            const PixelCanvas panel = CanvasOf(shown);
            for (int y = 0; y < height; ++y)
                std::copy(panel.Row(y), panel.Row(y) + width, picture.Row(y));
            for (int y = 0; y < band.Height(); ++y)
                std::copy(band.Row(y), band.Row(y) + width, picture.Row(height + y));
            const std::vector<unsigned char> png = EncodePng(picture);
            bytes.assign(png.begin(), png.end());
        } else {
            const PlotScene scene = m_drawPanel->Scene(width, height);
            bytes = SvgPicture(scene, width, height, RgbOf(background), FormulaPixels(), caption,
                               kCaptionColour);
        }
    }

    // Only a full path: a name that lost its folder on the way is never
    // written into whatever folder the program runs in.
    const WriteResult result = !wxFileName(path).IsAbsolute() ? WriteResult{WriteFailure::Name, 0}
                               : bytes.empty()                ? WriteResult{WriteFailure::Write, 0}
                                               : ReplaceFileWith(path, bytes.data(), bytes.size());
    if (result.failure == WriteFailure::None)
        return true;
    TellNotSaved(this, path, result);
    return false;
}

bool kvlMyFrame::CopyPicture()
{
#if defined(__WXGTK__) && wxUSE_LIBPNG
    // GTK's clipboard carries pictures as PNG, which the toolkit makes
    // through its image handler for the format.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
#endif
    const wxImage picture = PanelPicture();
    bool copied = false;
    {
        wxLogNull noMessages;
        if (picture.IsOk() && wxTheClipboard->Open()) {
            copied = wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(picture)));
            wxTheClipboard->Close();
        }
    }
    if (!copied)
        wxMessageBox(Tr("Obrázek se nepodařilo zkopírovat do schránky."), Tr("Kopírovat obrázek"),
                     wxOK | wxICON_ERROR, this);
    return copied;
}

wxString kvlMyFrame::AskPicturePath()
{
    const DemoKind demo = DemonstrationShown();
    wxString folder = m_pictureFolder;
    if (folder.empty() || !wxDirExists(folder)) {
        folder = wxStandardPaths::Get().GetUserDir(wxStandardPaths::Dir_Pictures);
        if (!wxDirExists(folder))
            folder = wxStandardPaths::Get().GetDocumentsDir();
    }
    const wxString name = Tr(Describe(demo).exportName);
    const wxString filter =
        Tr("Obrázek PNG") + " (*.png)|*.png|" + Tr("Obrázek SVG") + " (*.svg)|*.svg";
    // The dialog does not ask about replacing a file: it would ask about the
    // name as typed (in the system's words), which may not be the file
    // written; the question comes below, the same for every name.
    wxFileDialog dialog(this, Tr("Uložit obrázek"), folder, DialogStartName(name, ".png"), filter,
                        wxFD_SAVE);
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    wxString chosen = ChosenPath(dialog);
    if (!FileSystemName(chosen) || !wxFileName(chosen).IsAbsolute()) {
        TellNotSaved(this, chosen, WriteResult{WriteFailure::Name, 0});
        return wxString();
    }
    const PictureFormat picked =
        dialog.GetFilterIndex() == 1 ? PictureFormat::Svg : PictureFormat::Png;
    // The extension typed decides (gui/SaveDialog.h).
    const wxString typed = PathAsTyped(chosen, picked);
    chosen = typed;
    const PictureTarget target = PictureTargetFor(NameBytes(chosen), picked);
    const wxString path = FromFileSystemName(target.path);
    if (wxFileExists(path) &&
        wxMessageBox(wxString::Format(Tr("Soubor %s již existuje. Chcete ho nahradit?"), path),
                     Tr("Uložit obrázek"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return wxString();
    m_pictureFolder = wxPathOnly(path);
    return path;
}

void kvlMyFrame::OnSaveImage(wxCommandEvent& WXUNUSED(event))
{
    const wxString path = AskPicturePath();
    if (!path.empty())
        SavePicture(path);
}

void kvlMyFrame::OnCopyImage(wxCommandEvent& WXUNUSED(event))
{
    CopyPicture();
}

bool kvlMyFrame::ExportData(const wxString& path)
{
    const DemoKind demo = DemonstrationShown();
    // The kind of file by the name's extension: a workbook for ".xlsx",
    // CSV for any other name.
    const DataFormat format = DataTargetFor(NameBytes(path), DataFormat::Csv).format;
    const ReferenceTrace* reference = m_drawPanel->Reference();
    std::string bytes;
    if (format == DataFormat::Workbook)
        bytes = DataWorkbook(
            ExportTableOf(CaptureParameters(), demo, TrUtf8, reference, TrPluralUtf8), TrUtf8);
    else
        bytes = DataCsv(CaptureParameters(), demo, TrUtf8, reference, TrPluralUtf8);
    const WriteResult result = bytes.empty() ? WriteResult{WriteFailure::Write, 0}
                                             : ReplaceFileWith(path, bytes.data(), bytes.size());
    if (result.failure == WriteFailure::None)
        return true;
    wxMessageBox(wxString::Format(Tr("Data se nepodařilo uložit do souboru\n%s"), path) + "\n\n" +
                     WriteFailureText(result),
                 Tr("Exportovat data"), wxOK | wxICON_ERROR, this);
    return false;
}

wxString kvlMyFrame::AskDataPath()
{
    const DemoKind demo = DemonstrationShown();
    wxString folder = m_dataFolder;
    if (folder.empty() || !wxDirExists(folder))
        folder = wxStandardPaths::Get().GetDocumentsDir();
    const wxString name = Tr(Describe(demo).exportName);
    // The workbook first: it is what a double click opens in a spreadsheet.
    const wxString filter = Tr("Sešit XLSX (Excel, LibreOffice Calc)") + " (*.xlsx)|*.xlsx|" +
                            Tr("Data CSV (pro programy)") + " (*.csv)|*.csv";
    // The dialog does not ask about replacing a file: it would ask about the
    // name as typed, which may not be the file written.
    wxFileDialog dialog(this, Tr("Exportovat data"), folder, DialogStartName(name, ".xlsx"), filter,
                        wxFD_SAVE);
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    const DataFormat picked = dialog.GetFilterIndex() == 1 ? DataFormat::Csv : DataFormat::Workbook;
    // The extension typed decides ("data.csv", not "data.csv.xlsx").
    const wxString chosen = PathAsTyped(ChosenPath(dialog), picked);
    // A name whose extension is not one of the export's (none, or a
    // picture's "graf.png") gets the chosen type's: the export never goes
    // into a file of another kind. Replacing the file it goes to is asked
    // about here.
    const DataTarget target = DataTargetFor(NameBytes(chosen), picked);
    const wxString path = FromFileSystemName(target.path);
    if (wxFileExists(path) &&
        wxMessageBox(wxString::Format(Tr("Soubor %s již existuje. Chcete ho nahradit?"), path),
                     Tr("Exportovat data"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return wxString();
    m_dataFolder = wxPathOnly(path);
    return path;
}

void kvlMyFrame::OnExportData(wxCommandEvent& WXUNUSED(event))
{
    const wxString path = AskDataPath();
    if (!path.empty())
        ExportData(path);
}

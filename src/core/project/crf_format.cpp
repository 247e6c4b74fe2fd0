#include "project/crf_format.h"

#include <cstring>

#include "project/project_file_io.h"
#include "project/windows1252.h"

namespace kelvara {

namespace {

// Writes the fields in file order.
class Writer {
  public:
    explicit Writer(ProjectBytes& out) : out_(out) {}
    void i16(int16_t v) { put(static_cast<uint16_t>(v), 2); }
    void i32(int32_t v) { put(static_cast<uint32_t>(v), 4); }
    void text(const std::string& v, size_t width) {
        std::string bytes = windows1252FromUtf8(v);
        bytes.resize(width, ' ');
        std::memcpy(out_.data() + pos_, bytes.data(), width);
        pos_ += width;
    }
    size_t offset() const { return pos_; }

  private:
    void put(uint32_t v, int width) {
        for (int i = 0; i < width; ++i)
            out_[pos_++] = static_cast<uint8_t>(v >> (8 * i));
    }
    ProjectBytes& out_;
    size_t pos_ = 0;
};

// Reads the fields in file order.
class Reader {
  public:
    explicit Reader(const ProjectBytes& in) : in_(in) {}
    void i16(int16_t& v) { v = static_cast<int16_t>(get(2)); }
    void i32(int32_t& v) { v = static_cast<int32_t>(get(4)); }
    void text(std::string& v, size_t width) {
        v = utf8FromWindows1252(std::string_view(reinterpret_cast<const char*>(in_.data()) + pos_, width));
        pos_ += width;
    }
    size_t offset() const { return pos_; }

  private:
    uint32_t get(int width) {
        uint32_t v = 0;
        for (int i = 0; i < width; ++i)
            v |= static_cast<uint32_t>(in_[pos_++]) << (8 * i);
        return v;
    }
    const ProjectBytes& in_;
    size_t pos_ = 0;
};

// The one description of the byte layout, walked by both the reader and the writer.
template <class IO, class Record> void walkLayout(IO& io, Record& r) {
    auto i16s = [&](auto& a, int from, int to) {
        for (int i = from; i <= to; ++i)
            io.i16(a[i]);
    };
    auto i32s = [&](auto& a, int from, int to) {
        for (int i = from; i <= to; ++i)
            io.i32(a[i]);
    };
    auto texts = [&](auto& a, int from, int to, size_t width) {
        for (int i = from; i <= to; ++i)
            io.text(a[i], width);
    };
    io.i16(r.roomConstr);
    io.i16(r.wallOrient);
    io.i16(r.roomAmb);
    i16s(r.intPos, 1, 6);
    i16s(r.refProc, 1, 6);
    i16s(r.packMaterial, 1, 6);
    io.i32(r.wallHeight); // offset 42
    io.i32(r.roomTemp);
    io.i32(r.roomHum);
    io.i32(r.ventRate);
    io.i32(r.gasRate);
    io.i32(r.gasTemp);
    io.i32(r.roomOxyg);
    io.i32(r.miscGains);
    i32s(r.wallLength, 1, 2);
    i32s(r.isolCount, 1, 6);
    i32s(r.intTemp, 1, 6);
    i32s(r.prodWeight, 1, 6);
    i32s(r.prodTemp, 1, 6);
    texts(r.isolName, 1, 6, kIsolNameWidth);
    texts(r.prodName, 1, 6, kProdNameWidth);
    io.text(r.cityName, kCityNameWidth); // offset 448
    io.i16(r.miscDetailed);
    io.i16(r.doors);
    io.i32(r.people);
    io.i32(r.lights);
    io.i32(r.motors);
    i32s(r.endTemp, 1, 6);
    i32s(r.packPercent, 1, 6);
    i32s(r.glassPercent, 1, 4);
    io.text(r.customerInfo, kNoteWidth);
    io.text(r.projectInfo, kNoteWidth);
    io.i16(r.roomLayout); // offset 1068: fields added by later versions follow
    io.i16(r.intPos[0]);
    io.i16(r.hemisphere);
    io.i16(r.sanNormOn);
    i16s(r.refProc, 7, 8);
    i16s(r.packMaterial, 7, 8);
    io.i32(r.isolCount[0]);
    io.i32(r.glassPercent[0]);
    io.i32(r.intTemp[0]);
    io.i32(r.heaterTemp);
    io.i32(r.groundTemp);
    io.i32(r.doorHeight);
    io.i32(r.doorWidth);
    io.i32(r.openTime);
    io.i32(r.sanNorm);
    io.i32(r.safety);
    i32s(r.lWallLength, 3, 4);
    i32s(r.prodWeight, 7, 8);
    i32s(r.packPercent, 7, 8);
    i32s(r.prodTemp, 7, 8);
    i32s(r.endTemp, 7, 8);
    i32s(r.procTime, 1, 6);
    i32s(r.procTime, 7, 8);
    texts(r.prodName, 7, 8, kProdNameWidth);
    io.text(r.isolName[0], kIsolNameWidth);
}

} // namespace

ProjectBytes encodeProject(const ProjectRecord& record) {
    ProjectBytes bytes{};
    Writer writer(bytes);
    walkLayout(writer, record);
    return bytes;
}

ProjectRecord decodeProject(const ProjectBytes& bytes) {
    ProjectRecord record = defaultProjectRecord();
    Reader reader(bytes);
    walkLayout(reader, record);
    return record;
}

Result<ProjectRecord> readProjectFile(const std::string& path) {
    bool tooLarge = false;
    auto read = readRegularFile(path, kProjectFileSize, tooLarge);
    if (!read) return Failure{read.error()};
    const std::string& got = read.value();
    if (got.size() < kProjectFileSize)
        return Failure{path + " is not a Kelvara project file: " + std::to_string(got.size()) +
                       " bytes instead of " + std::to_string(kProjectFileSize)};
    ProjectBytes bytes{};
    std::memcpy(bytes.data(), got.data(), kProjectFileSize);
    return decodeProject(bytes);
}

Status writeProjectFile(const std::string& path, const ProjectRecord& record) {
    const ProjectBytes bytes = encodeProject(record);
    return writeFileAtomically(path,
                               std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace kelvara

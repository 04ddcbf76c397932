// The plain decode the older database benches measure against: the file read into memory and
// every record of every kind decoded from it with the XDR memory stream, nothing kept.
#include <rpc/xdr.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "bench/generators/OldDbWriter.h"
#include "cmn/olddb/MdStore.h"
#include "cmn/olddb/MdTables.h"

int64_t OldDbPlainDecode(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    XDR xdrs;
    xdrmem_create(&xdrs, bytes.data(), static_cast<u_int>(bytes.size()), XDR_DECODE);
    std::vector<char> row(1024);
    int64_t records = 0;
    int32_t counts[19] = {};
    auto decode = [&](int32_t kind, int64_t n) {
        for (int64_t i = 0; i < n; ++i) {
            if (!md_kind_codec(kind)(&xdrs, kind == MdKind::Counts ? static_cast<void*>(counts) : row.data())) {
                return;
            }
            ++records;
        }
    };
    decode(MdKind::Identification, 4);
    decode(MdKind::Version, 1);
    decode(MdKind::Counts, 1);
    decode(MdKind::Header, 1);
    decode(MdKind::Layer, kMdLayerRows);
    decode(MdKind::Instance, counts[MdCountsAt::Instances / 4]);
    decode(MdKind::Definition, counts[MdCountsAt::Definitions / 4]);
    decode(MdKind::Holder, counts[MdCountsAt::Holders / 4]);
    decode(MdKind::Net, counts[MdCountsAt::Nets / 4]);
    decode(MdKind::Pin, counts[MdCountsAt::Pins / 4]);
    decode(MdKind::Pair, counts[MdCountsAt::Pairs / 4]);
    decode(MdKind::Spare, 1);
    decode(MdKind::Extra, counts[MdCountsAt::Extras / 4]);
    xdr_destroy(&xdrs);
    return records;
}

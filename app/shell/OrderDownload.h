// The online download service: a finished order's manifest fetched from the
// maker's service and its items performed (show a page, transfer a file into
// one of the program's folders, start a fetched program, or quit for an
// upgrade). Downloads go over HTTPS to the service's host only; a file lands
// in its folder only complete and checked; nothing is written or started
// outside the program's folders.
#pragma once
#include "besko/PString.h"
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>

class CEServicesFrame;

// The addresses of the online services: settings of the configuration
// profile (section "Online Services"), defaulting to the maker's.
struct OnlineServiceSettings {
    PString downloadBase;         // "DownloadBase": the base every request starts with
    PString homePage;             // "HomePage"
    PString trustedCertificates;  // "TrustedCertificates": a CA file; empty: the system's
    // The settings of the running application (the defaults without one).
    static OnlineServiceSettings current();
    // "https://host[:port]" of the download base; empty when it is not HTTPS.
    PString serviceOrigin() const;
    // True for an HTTPS address on the service's host and port.
    bool isServiceAddress(const PString& url) const;
};

using FolderMap = std::map<std::string, PString>;

// Runs the order's manifest in the frame: 1 when processed to its end or an
// upgrade program was started, 0 otherwise (no frame: 0 at once).
int runOrderDownload(CEServicesFrame* frame, const PString& orderId);
// The keyword folders: startupPath, then the workstation's folders.
void buildFolderMap(const PString& programFolder, FolderMap& map);
// Nonzero when the folder part of the path exists or was made (one level).
int ensureParentFolder(const PString& path);
// Fetches the address into the destination: 1 done; 0 failed, the failure
// already shown.
int downloadFile(const PString& address, const PString& destination);
// Copies an answer to out as read hands it over (the next bytes into the
// buffer, at most its size; 0 at the end): 1 when the whole answer was the
// service's refusal "Transfer Is Denied", however the reads split it; 0 for
// anything else, the same text inside longer data included.
int copyServiceAnswer(const std::function<size_t(char*, size_t)>& read, std::ostream& out);

// Where a TRANSFER (transfer true) or RUN target goes: a keyword folder or
// the program folder, the path normalised. False for a target that is
// absolute or would leave its base folder.
bool resolveTarget(const PString& target, bool transfer, const PString& programFolder, const FolderMap& map,
                   PString& path);
// Every byte but the unreserved ones as %XX.
PString percentEncode(const PString& text);

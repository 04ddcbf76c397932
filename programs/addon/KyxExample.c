/* kyx_example: asks a running board viewer of this user for net 1 through libKyxClient and
 * prints what came back. */
#include <stdio.h>
#include <stdlib.h>

#include "KyxClient.h"

int main(int argc, char** argv) {
    kyx_client* client = kyx_open("brasca", argc > 1 ? atoi(argv[1]) : 0);
    if (client == NULL) {
        fprintf(stderr, "kyx_example: %s\n", kyx_error());
        return 1;
    }
    int32_t netId = 1;
    kyx_param params[1] = {{31, sizeof netId, &netId}};
    int64_t status = kyx_call(client, "KYX_TGetNetById", params, 1);
    printf("status %lld, result %d, %d parameters\n", (long long)status, kyx_result(client),
           kyx_answer_count(client));
    kyx_close(client);
    return status == -1 ? 0 : 1;
}

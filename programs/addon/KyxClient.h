/* libKyxClient: calls the KYX_T functions of a running viewer (brasca, selvane) of the same
 * user. A call's parameters are numbered values; the answer's parameters stay readable until
 * the next call on the same client, and parameter 53 of every answer is its result code.
 *
 *   kyx_client* client = kyx_open("brasca", 0);
 *   if (client != NULL) {
 *       if (kyx_call(client, "KYX_TGetDesignInfo", NULL, 0) == -1)
 *           printf("result %d\n", kyx_result(client));
 *       kyx_close(client);
 *   }
 */
#ifndef ZENTOR_KYX_CLIENT_H
#define ZENTOR_KYX_CLIENT_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct kyx_client kyx_client;

typedef struct kyx_param {
    int32_t id;
    int32_t size;
    const void* data;
} kyx_param;

/* Connects to the viewer ("brasca" when NULL) with the process id, or to the newest one
 * running when pid is 0, and attaches a block of its own. NULL on failure: kyx_error says
 * why. */
kyx_client* kyx_open(const char* viewer, int32_t pid);

/* Calls the function with the parameters: the channel's status, -1 when the call was made
 * (the result code is then kyx_result), 101 to 109 when the viewer refused the request, 0 when
 * it could not be reached. */
int64_t kyx_call(kyx_client* client, const char* function, const kyx_param* params,
                 int32_t count);

/* The parameters of the last answer, in order: 1 with the parameter at the position, 0 when
 * there is none. The data stays valid until the next call or kyx_close. */
int32_t kyx_answer_count(const kyx_client* client);
int kyx_answer_param(const kyx_client* client, int32_t position, kyx_param* param);
/* Parameter 53 of the last answer; -1 when there is none. */
int32_t kyx_result(const kyx_client* client);

/* Detaches and closes; NULL is allowed. */
void kyx_close(kyx_client* client);

/* Why the last kyx_open of this thread failed. */
const char* kyx_error(void);

#ifdef __cplusplus
}
#endif

#endif
